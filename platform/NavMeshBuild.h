// Building navigation meshes with Recast: the walkable ground of a scene's static solid colliders (the tops of
// grounds and floors) less what castles, walls and buildings stand on (an agent's radius around them, or nothing
// around what a `NavMeshModifier` cuts out exactly), in square tiles so one tile can be built again when a building appears. A baked mesh is the file
// "scenes/<Name>.nav" beside the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Shapes.h"

class dtNavMesh;

namespace zd {

class GameObject;

// The triangles a mesh is built from, in world space.
struct NavGeometry {
    std::vector<float> vertices;   // x, y, z a vertex
    std::vector<int> triangles;    // three vertex indices a triangle
    Bounds bounds;
    // Colliders cut out of the mesh as they stand, with no margin: each its footprint on the ground (a convex
    // outline, x, y, z a corner) and its height.
    struct Cut {
        std::vector<float> outline;
        float bottom = 0, top = 0;
    };
    std::vector<Cut> cuts;

    // Every active, enabled, solid collider that moves with no rigid body, among `objects` (each object once;
    // children are listed as objects of their own): as ground and walls, or as a cut when a modifier asks for no
    // margin. Objects built but not yet in the world count by their own active flags.
    static NavGeometry of(const std::vector<const GameObject*>& objects);
    // Changes with every triangle and with the build settings, so a baked mesh can tell it is current.
    std::uint64_t hash() const;
};

// The agent a mesh is built for: the walkable area keeps this far from every wall.
struct NavBuildSettings {
    static constexpr float cellSize = 0.25f;
    static constexpr float cellHeight = 0.2f;
    static constexpr float agentRadius = 0.5f;
    static constexpr float agentHeight = 2;
    static constexpr float agentClimb = 0.4f;
    static constexpr float maxSlope = 45;
    static constexpr int tileCells = 128;   // tile width in cells
    static constexpr float tileSize = tileCells * cellSize;
};

// A navigation mesh and the tiles it is made of.
class NavMeshTiles {
public:
    NavMeshTiles();
    ~NavMeshTiles();
    NavMeshTiles(const NavMeshTiles&) = delete;
    NavMeshTiles& operator=(const NavMeshTiles&) = delete;

    // Builds every tile over the geometry's extent.
    static std::unique_ptr<NavMeshTiles> build(const NavGeometry& g);
    // A baked file: its geometry hash must match, or it is refused (null).
    static std::unique_ptr<NavMeshTiles> load(const std::vector<std::uint8_t>& file, std::uint64_t geometryHash);
    std::vector<std::uint8_t> save() const;

    // Builds again the tiles that `area` overlaps, from the geometry as it stands.
    void rebuild(const NavGeometry& g, const Bounds& area);

    dtNavMesh* mesh() const { return mesh_; }
    std::uint64_t geometryHash() const { return hash_; }
    int tileCount() const;

private:
    bool init(Vector3 origin, int tilesX, int tilesZ);
    void buildTile(const NavGeometry& g, int x, int z);

    dtNavMesh* mesh_ = nullptr;
    std::uint64_t hash_ = 0;
    Vector3 origin_;
    int tilesX_ = 0, tilesZ_ = 0;
};

}  // namespace zd
