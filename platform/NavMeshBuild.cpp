// Recast's pipeline a tile (rasterise, filter, erode by the agent's radius, regions, contours, polygons, detail),
// Detour's tiled mesh, and the baked file: a header, the geometry hash, then each tile's Detour data.
#include "platform/NavMeshBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/NavMeshModifier.h"
#include "platform/Rigidbody.h"

namespace zd {

namespace {
// Opens a saved file and is also mixed into NavGeometry::hash, so changing it makes older files
// fail load(). Do that after changing a number written directly in buildTile, since the hash does
// not cover those.
constexpr char kMagic[8] = {'Z', 'D', 'N', 'A', 'V', '0', '0', '1'};

// Climbs from the object itself to its root, so one inactive ancestor is enough to leave the
// object out.
bool activeAlong(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

// A Rigidbody on the object or on an ancestor counts, which keeps the colliders that a body
// carries out of the mesh.
bool onBody(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Rigidbody>()) return true;
    return false;
}

// The eight corners of a volume's box: an oriented box as it is, a rounded volume by its bounds.
void corners(const ColliderShape& s, Vector3 (&out)[8]) {
    Vector3 c = s.center, axis[3] = {s.axis[0], s.axis[1], s.axis[2]}, half = s.half;
    if (s.kind == ColliderShape::Kind::Rounded) {
        const Bounds b = s.bounds();
        c = b.center;
        axis[0] = Vector3::right();
        axis[1] = Vector3::up();
        axis[2] = Vector3::forward();
        half = b.extents;
    }
    // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
    // is thus +x, -y, +z. The face table and the mirror test in NavGeometry::of rely on this
    // numbering.
    for (int i = 0; i < 8; ++i)
        out[i] = c + axis[0] * (i & 1 ? half.x : -half.x) + axis[1] * (i & 2 ? half.y : -half.y) +
                 axis[2] * (i & 4 ? half.z : -half.z);
}

// The outline a volume's corners cast on the ground (their convex hull, counter-clockwise seen from above) and
// its height.
NavGeometry::Cut footprint(const Vector3 (&p)[8]) {
    // A monotone chain hull: the points are sorted by x, then z; the first pass builds one side of
    // the outline and the second, over the reversed points, the other.
    std::vector<Vector3> pts(std::begin(p), std::end(p));
    std::sort(pts.begin(), pts.end(), [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Positive when o, a, b turn counter-clockwise in the x-z plane, zero when they lie on a line
    // or two of them coincide. Popping on zero as well drops the doubled points that an upright
    // box's top and bottom corners cast.
    const auto turn = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vector3> hull;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass pops only points it added itself, so the second cannot eat into the side
        // already finished.
        const std::size_t start = hull.size();
        for (const Vector3& v : pts) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), v) <= 0) hull.pop_back();
            hull.push_back(v);
        }
        // The last point of a pass is the first of the other, so it is dropped here to keep it
        // from appearing twice.
        hull.pop_back();
        std::reverse(pts.begin(), pts.end());
    }
    NavGeometry::Cut cut;
    cut.bottom = cut.top = p[0].y;
    for (const Vector3& v : p) {
        cut.bottom = std::min(cut.bottom, v.y);
        cut.top = std::max(cut.top, v.y);
    }
    for (const Vector3& v : hull) cut.outline.insert(cut.outline.end(), {v.x, cut.bottom, v.z});
    return cut;
}

// Appends values as their raw bytes in the machine's own byte order, so a file suits only machines
// that share it. Reader takes them back the same way.
struct Writer {
    std::vector<std::uint8_t> bytes;
    template <class T>
    void put(const T& v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
};

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    template <class T>
    bool get(T& v) {
        // `at` never passes the end, so the subtraction cannot wrap. A value that does not fit
        // leaves both `v` and `at` untouched.
        if (bytes.size() - at < sizeof(T)) return false;
        std::memcpy(&v, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
};

// Owns the intermediate results of one tile, so an early return in buildTile frees whatever was
// made by then. Stages not reached stay null, which Recast's free functions accept.
struct Recast {
    rcContext context{false};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~Recast() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};
}  // namespace

// Sorts the colliders into two kinds: boxes of triangles, which are ground and obstacle alike, and
// exact cuts, which only take ground away. The order of the objects decides the order of the data,
// and so the hash.
NavGeometry NavGeometry::of(const std::vector<const GameObject*>& objects) {
    NavGeometry g;
    // Starts inside out so that the first corner sets both ends. Cuts do not touch it: they never
    // widen the mesh.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // A box's faces, outward, as corner indices (bit 0 x, bit 1 y, bit 2 z).
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const GameObject* go : objects) {
        if (!activeAlong(go) || onBody(go)) continue;
        const bool exact = NavMeshModifier::cutExactly(*go);
        for (const auto& comp : go->components()) {
            const auto* c = dynamic_cast<const Collider*>(comp.get());
            if (!c || !c->enabled() || c->isTrigger) continue;
            Vector3 p[8];
            corners(c->worldShape(), p);
            if (exact) {
                g.cuts.push_back(footprint(p));
                continue;
            }
            // Vertices are stored as three floats each, so this is the index of the box's first
            // corner.
            const int base = int(g.vertices.size() / 3);
            for (const Vector3& v : p) {
                g.vertices.insert(g.vertices.end(), {v.x, v.y, v.z});
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
            }
            // Turned so that Recast sees the top face's normal pointing up (its winding is the other way).
            const bool mirrored = Vector3::Dot(Vector3::Cross(p[1] - p[0], p[2] - p[0]), p[4] - p[0]) < 0;
            for (const auto& f : faces) {
                int q[4] = {f[0], f[1], f[2], f[3]};
                // Swapping the second and fourth corners reverses a face's winding. The top face
                // 2, 3, 7, 6 becomes 2, 6, 7, 3, and its first triangle 2, 6, 7 has a normal along
                // +Y.
                if (!mirrored) std::swap(q[1], q[3]);
                g.triangles.insert(g.triangles.end(), {base + q[0], base + q[1], base + q[2]});
                g.triangles.insert(g.triangles.end(), {base + q[0], base + q[2], base + q[3]});
            }
        }
    }
    // Without triangles lo and hi still hold their inside-out start values, so the default bounds
    // are kept.
    if (!g.triangles.empty()) g.bounds = {(lo + hi) / 2, (hi - lo) / 2};
    return g;
}

// Folds in the bytes one at a time by xor and multiply, so the result depends on exact float bits
// and on order: the slightest move of a collider makes a baked file stale.
std::uint64_t NavGeometry::hash() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    // The settings are part of the hash because the same geometry gives other tiles under another
    // cell size or agent.
    const float settings[] = {NavBuildSettings::cellSize,   NavBuildSettings::cellHeight, NavBuildSettings::agentRadius,
                              NavBuildSettings::agentHeight, NavBuildSettings::agentClimb, NavBuildSettings::maxSlope,
                              float(NavBuildSettings::tileCells)};
    mix(kMagic, sizeof kMagic);
    mix(settings, sizeof settings);
    mix(vertices.data(), vertices.size() * sizeof(float));
    mix(triangles.data(), triangles.size() * sizeof(int));
    for (const Cut& c : cuts) {
        mix(c.outline.data(), c.outline.size() * sizeof(float));
        mix(&c.bottom, sizeof c.bottom);
        mix(&c.top, sizeof c.top);
    }
    return h;
}

NavMeshTiles::NavMeshTiles() = default;
// The tiles were added with DT_TILE_FREE_DATA, so freeing the mesh frees their data too. A null
// mesh is accepted.
NavMeshTiles::~NavMeshTiles() { dtFreeNavMesh(mesh_); }

int NavMeshTiles::tileCount() const {
    int n = 0;
    for (int i = 0; mesh_ && i < mesh_->getMaxTiles(); ++i) {
        // The cast picks Detour's public const getTile; the non-const overload is private.
        const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
        if (t && t->header && t->dataSize) ++n;
    }
    return n;
}

bool NavMeshTiles::init(Vector3 origin, int tilesX, int tilesZ) {
    origin_ = origin;
    tilesX_ = tilesX;
    tilesZ_ = tilesZ;
    // Finds the fewest bits that can number all the tiles; the rest of the 22 go to polygons. A 5
    // by 3 grid has 15 tiles and takes 4 bits, leaving 18, or 262144 polygons a tile; at the limit
    // of 14 bits a tile has 256.
    int tileBits = 0;
    while ((1 << tileBits) < tilesX * tilesZ) ++tileBits;
    if (tileBits > 14) return false;   // polygon references have 22 bits for the tile and the polygon
    dtNavMeshParams params{};
    params.orig[0] = origin.x;
    params.orig[1] = origin.y;
    params.orig[2] = origin.z;
    params.tileWidth = params.tileHeight = NavBuildSettings::tileSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh_ = dtAllocNavMesh();
    return mesh_ && !dtStatusFailed(mesh_->init(&params));
}

std::unique_ptr<NavMeshTiles> NavMeshTiles::build(const NavGeometry& g) {
    auto tiles = std::make_unique<NavMeshTiles>();
    tiles->hash_ = g.hash();
    const Vector3 lo = g.bounds.min(), hi = g.bounds.max();
    // At least one tile each way, so that flat or empty bounds still give a valid grid.
    const int tx = std::max(1, int(std::ceil((hi.x - lo.x) / NavBuildSettings::tileSize)));
    const int tz = std::max(1, int(std::ceil((hi.z - lo.z) / NavBuildSettings::tileSize)));
    if (!tiles->init(lo, tx, tz)) throw std::runtime_error("navigation: the ground is too wide for one mesh");
    if (g.triangles.empty()) return tiles;
    for (int z = 0; z < tz; ++z)
        for (int x = 0; x < tx; ++x) tiles->buildTile(g, x, z);
    return tiles;
}

// Keeps the grid laid out by init(): the area is measured from origin_ and clipped to the existing
// tiles. An area from 1.5 to 3.2 tile sizes along x rebuilds columns 1 to 3; one wholly outside
// rebuilds nothing.
void NavMeshTiles::rebuild(const NavGeometry& g, const Bounds& area) {
    const Vector3 lo = area.min() - origin_, hi = area.max() - origin_;
    const float size = NavBuildSettings::tileSize;
    const int x0 = std::max(0, int(std::floor(lo.x / size))), x1 = std::min(tilesX_ - 1, int(std::floor(hi.x / size)));
    const int z0 = std::max(0, int(std::floor(lo.z / size))), z1 = std::min(tilesZ_ - 1, int(std::floor(hi.z / size)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) buildTile(g, x, z);
}

void NavMeshTiles::buildTile(const NavGeometry& g, int x, int z) {
    // Detour refuses a tile where one already stands, so the old one goes first. From here on an
    // early return leaves this place empty, which is also the right result where nothing is
    // walkable.
    mesh_->removeTile(mesh_->getTileRefAt(x, z, 0), nullptr, nullptr);
    using S = NavBuildSettings;
    rcConfig cfg{};
    cfg.cs = S::cellSize;
    cfg.ch = S::cellHeight;
    cfg.walkableSlopeAngle = S::maxSlope;
    // Height and radius round up and climb rounds down, so the cells never promise an agent more
    // room or reach than it has. With cells 0.3 high, a height of 2 would need 7 cells.
    cfg.walkableHeight = int(std::ceil(S::agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(S::agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(S::agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells: isolated regions under 64 are dropped, and those under 400 are merged
    // into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = S::tileCells;
    // The tile is built with a margin of its neighbours' ground, so that erosion and regions near
    // its edge come out as if the ground went on, and adjoining tiles meet.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Only the heights are used from these bounds; x and z come from origin_, so the grid stays
    // put when the geometry changes.
    const Vector3 lo = g.bounds.min(), hi = g.bounds.max();
    cfg.bmin[0] = origin_.x + float(x) * S::tileSize - float(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = lo.y - 1;
    cfg.bmin[2] = origin_.z + float(z) * S::tileSize - float(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = origin_.x + float(x + 1) * S::tileSize + float(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = hi.y + 1;
    cfg.bmax[2] = origin_.z + float(z + 1) * S::tileSize + float(cfg.borderSize) * cfg.cs;

    Recast r;
    const int nverts = int(g.vertices.size() / 3), ntris = int(g.triangles.size() / 3);
    // Zero is Recast's null area. Triangles too steep to walk keep it but are still rasterised, so
    // they block the way.
    std::vector<unsigned char> areas(std::size_t(ntris), 0);
    r.solid = rcAllocHeightfield();
    if (!r.solid || !rcCreateHeightfield(&r.context, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return;
    rcMarkWalkableTriangles(&r.context, cfg.walkableSlopeAngle, g.vertices.data(), nverts, g.triangles.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&r.context, g.vertices.data(), nverts, g.triangles.data(), areas.data(), ntris, *r.solid,
                              cfg.walkableClimb))
        return;
    // The filters come before the compact heightfield because that takes in only spans still
    // marked walkable. This first one lets an agent step onto low things such as kerbs.
    rcFilterLowHangingWalkableObstacles(&r.context, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&r.context, cfg.walkableHeight, *r.solid);
    r.compact = rcAllocCompactHeightfield();
    if (!r.compact ||
        !rcBuildCompactHeightfield(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact) ||
        !rcErodeWalkableArea(&r.context, cfg.walkableRadius, *r.compact))
        return;
    // After the erosion, so nothing is kept clear around them.
    for (const NavGeometry::Cut& c : g.cuts)
        rcMarkConvexPolyArea(&r.context, c.outline.data(), int(c.outline.size() / 3), c.bottom - S::agentClimb, c.top,
                             RC_NULL_AREA, *r.compact);
    if (!rcBuildDistanceField(&r.context, *r.compact) ||
        !rcBuildRegions(&r.context, *r.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return;
    r.contours = rcAllocContourSet();
    if (!r.contours ||
        !rcBuildContours(&r.context, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours) ||
        r.contours->nconts == 0)
        return;
    r.polys = rcAllocPolyMesh();
    r.detail = rcAllocPolyMeshDetail();
    if (!r.polys || !r.detail || !rcBuildPolyMesh(&r.context, *r.contours, cfg.maxVertsPerPoly, *r.polys) ||
        !rcBuildPolyMeshDetail(&r.context, *r.polys, *r.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *r.detail))
        return;
    if (r.polys->npolys == 0) return;
    // Detour's query filter passes over polygons without flags, so walkable ones need a bit set to
    // be found.
    for (int i = 0; i < r.polys->npolys; ++i) r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = r.polys->verts;
    p.vertCount = r.polys->nverts;
    p.polys = r.polys->polys;
    p.polyAreas = r.polys->areas;
    p.polyFlags = r.polys->flags;
    p.polyCount = r.polys->npolys;
    p.nvp = r.polys->nvp;
    p.detailMeshes = r.detail->meshes;
    p.detailVerts = r.detail->verts;
    p.detailVertsCount = r.detail->nverts;
    p.detailTris = r.detail->tris;
    p.detailTriCount = r.detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    p.walkableHeight = S::agentHeight;
    p.walkableRadius = S::agentRadius;
    p.walkableClimb = S::agentClimb;
    p.tileX = x;
    p.tileY = z;
    p.tileLayer = 0;
    // The polygon mesh's bounds already exclude the margin; those in cfg would shift the tile by
    // the border.
    rcVcopy(p.bmin, r.polys->bmin);
    rcVcopy(p.bmax, r.polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return;
    // The mesh owns the data only once addTile succeeds; after a failure it must be freed here.
    if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
}

// The order of the writes is the file format, and load() must read in the same order. Empty tiles
// are skipped and no count is stored, so load() reads until the bytes run out.
std::vector<std::uint8_t> NavMeshTiles::save() const {
    Writer w;
    for (char c : kMagic) w.put(c);
    w.put(hash_);
    w.put(origin_.x);
    w.put(origin_.y);
    w.put(origin_.z);
    w.put(std::int32_t(tilesX_));
    w.put(std::int32_t(tilesZ_));
    for (int z = 0; z < tilesZ_; ++z)
        for (int x = 0; x < tilesX_; ++x) {
            const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh_)->getTileAt(x, z, 0);
            if (!t || !t->dataSize) continue;
            w.put(std::int32_t(x));
            w.put(std::int32_t(z));
            w.put(std::int32_t(t->dataSize));
            w.bytes.insert(w.bytes.end(), t->data, t->data + t->dataSize);
        }
    return w.bytes;
}

// Gives null for a file that is stale, cut short or inconsistent, never a partly filled mesh:
// tiles already added go with the unique_ptr.
std::unique_ptr<NavMeshTiles> NavMeshTiles::load(const std::vector<std::uint8_t>& file, std::uint64_t geometryHash) {
    Reader r{file};
    char magic[8];
    for (char& c : magic)
        if (!r.get(c)) return nullptr;
    auto tiles = std::make_unique<NavMeshTiles>();
    Vector3 origin;
    std::int32_t tx = 0, tz = 0;
    // The tests run left to right, so the hash is compared before a mesh is allocated, and the cap
    // on tx and tz keeps their product within an int for init().
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !r.get(tiles->hash_) || tiles->hash_ != geometryHash ||
        !r.get(origin.x) || !r.get(origin.y) || !r.get(origin.z) || !r.get(tx) || !r.get(tz) || tx < 1 || tz < 1 ||
        tx > 1 << 14 || tz > 1 << 14 || !tiles->init(origin, tx, tz))
        return nullptr;
    while (r.at < file.size()) {
        std::int32_t x = 0, z = 0, size = 0;
        // The lower bound on size comes first, so a negative one is rejected before the cast to an
        // unsigned type.
        if (!r.get(x) || !r.get(z) || !r.get(size) || size < int(sizeof(dtMeshHeader)) ||
            std::size_t(size) > file.size() - r.at || x < 0 || z < 0 || x >= tx || z >= tz)
            return nullptr;
        // The memory must come from dtAlloc, since Detour releases it with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(std::size_t(size), DT_ALLOC_PERM));
        std::memcpy(data, file.data() + r.at, std::size_t(size));
        r.at += std::size_t(size);
        const auto* header = reinterpret_cast<const dtMeshHeader*>(data);
        // addTile places a tile by its own header, so that has to agree with the coordinates in
        // the file.
        if (header->x != x || header->y != z ||
            dtStatusFailed(tiles->mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return nullptr;
        }
    }
    return tiles;
}

}  // namespace zd
