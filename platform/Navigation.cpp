// The navigation world: its mesh (baked, built at load, or built again where a building appears), its Detour crowd,
// and the once-a-frame walk of its agents.
#include "platform/Navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Collider.h"
#include "platform/NavMeshBuild.h"

namespace zd {

namespace {
constexpr int kMaxPath = 256;
constexpr int kCorners = 4;
constexpr float kMaxAgentRadius = 2;
// Agents are placed on the mesh, and destinations found on it, within these half extents.
const float kNear[3] = {4, 8, 4};
const float kFar[3] = {30, 30, 30};

Vector3 planar(Vector3 v) { return {v.x, 0, v.z}; }
Vector3 vec(const float* p) { return {p[0], p[1], p[2]}; }
void put(float* p, Vector3 v) {
    p[0] = v.x;
    p[1] = v.y;
    p[2] = v.z;
}

// The polygon of the mesh nearest a destination and the point on it: near it, else farther.
dtPolyRef destinationPoly(const dtNavMeshQuery& query, const dtQueryFilter* filter, const float* target, float* nearest) {
    dtPolyRef end = 0;
    query.findNearestPoly(target, kNear, filter, &end, nearest);
    if (!end) query.findNearestPoly(target, kFar, filter, &end, nearest);
    return end;
}

dtCrowdAgentParams paramsOf(float radius, float height, float speed, void* owner) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(radius, 0.01f, kMaxAgentRadius);
    p.height = std::max(0.01f, height);
    p.maxAcceleration = 1e6f;   // agents walk at full speed at once, as they always have
    p.maxSpeed = std::max(0.01f, speed);
    p.collisionQueryRange = std::max(2.f, p.radius * 12);
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = 0;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = owner;
    return p;
}
}  // namespace

struct Navigation::Crowd {
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();   // for paths; the crowd has its own for its moves
    int capacity = 0;
    ~Crowd() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }
    bool init(dtNavMesh* mesh, int agents) {
        capacity = agents;
        return crowd->init(agents, kMaxAgentRadius, mesh) && !dtStatusFailed(query->init(mesh, 4096));
    }
    const dtQueryFilter* filter() const { return crowd->getFilter(0); }
    dtCrowdAgent* agent(int i) { return crowd->getEditableAgent(i); }
    // Puts a member at `at` (or the nearest place of the mesh); false when the mesh is nowhere near.
    bool teleport(int i, Vector3 at) {
        dtCrowdAgent* ag = agent(i);
        float p[3], nearest[3];
        put(p, at);
        dtPolyRef ref = 0;
        crowd->getNavMeshQuery()->findNearestPoly(p, crowd->getQueryHalfExtents(), filter(), &ref, nearest);
        if (!ref) {
            ag->state = DT_CROWDAGENT_STATE_INVALID;
            return false;
        }
        ag->corridor.reset(ref, nearest);
        ag->boundary.reset();
        dtVcopy(ag->npos, nearest);
        dtVset(ag->vel, 0, 0, 0);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        return true;
    }
};

// An agent's own path (the crowd moves its members by velocity) and what the frame needs to know of it.
struct Navigation::Walker {
    dtPathCorridor corridor;
    bool planned = false;
    Vector3 destination;   // the one planned for
    Vector3 written;       // the object's position as the walk last left it
    Vector3 before;        // the crowd position at the start of the move
    bool holding = true;   // stopped: the crowd does not move it
    bool walking = false;  // on its way; an agent that stands may still be pushed aside
    float cornerVerts[kCorners * 3];
    unsigned char cornerFlags[kCorners];
    dtPolyRef cornerPolys[kCorners];
    // The length left as last measured from `measuredAt`, while the path is as it was then.
    bool measured = false;
    float measuredAt[3] = {};
    float measuredLength = 0;
    int measuredCorners = 0;
    Walker() { corridor.init(kMaxPath); }
};

// A member that stands holds its place: the crowd's push on it is undone after the crowd's update.
struct Navigation::Hold {
    int member;
    Vector3 at;
    dtPolyRef ref;
};

Navigation::Navigation() { instance_ = this; }

Navigation::~Navigation() {
    if (instance_ == this) instance_ = nullptr;
}

// ---- membership ----

void Navigation::add(NavMeshAgent& a) {
    if (a.slot_ >= 0) return;
    a.slot_ = int(agents_.size());
    agents_.push_back(&a);
    walkers_.push_back(std::make_unique<Walker>());
    join(a);
}

void Navigation::remove(NavMeshAgent& a) {
    if (a.slot_ < 0) return;
    leave(a.crowd_);
    const std::size_t i = std::size_t(a.slot_);
    agents_[i] = agents_.back();
    agents_[i]->slot_ = int(i);
    agents_.pop_back();
    walkers_[i] = std::move(walkers_.back());
    walkers_.pop_back();
    a.slot_ = -1;
}

void Navigation::add(NavMeshObstacle& o) {
    if (o.slot_ >= 0) return;
    o.slot_ = int(obstacles_.size());
    obstacles_.push_back(&o);
    join(o);
    carve(o);
}

void Navigation::remove(NavMeshObstacle& o) {
    if (o.slot_ < 0) return;
    leave(o.crowd_);
    carve(o);
    const std::size_t i = std::size_t(o.slot_);
    obstacles_[i] = obstacles_.back();
    obstacles_[i]->slot_ = int(i);
    obstacles_.pop_back();
    o.slot_ = -1;
}

Navigation::Walker* Navigation::walkerOf(const NavMeshAgent& a) {
    return a.slot_ >= 0 ? walkers_[std::size_t(a.slot_)].get() : nullptr;
}

void Navigation::join(NavMeshAgent& a) {
    if (!crowd_ || a.crowd_ >= 0) return;
    const Vector3 at = a.transform()->position();
    float p[3];
    put(p, at);
    const dtCrowdAgentParams params = paramsOf(a.radius, a.height, a.speed, &a);
    int i = crowd_->crowd->addAgent(p, &params);
    if (i < 0) {   // full: a crowd twice the size takes everyone
        useMesh(std::move(tiles_));
        if (a.crowd_ >= 0) return;
        i = crowd_->crowd->addAgent(p, &params);
    }
    if (i < 0) return;
    if (crowd_->agent(i)->state != DT_CROWDAGENT_STATE_WALKING) {   // off the mesh: it walks straight lines
        crowd_->crowd->removeAgent(i);
        return;
    }
    a.crowd_ = i;
    Walker& w = *walkerOf(a);
    w.written = at;
    w.planned = false;
    if (a.hasPath_) plan(a);
}

// A carving obstacle is in the mesh itself; the others stand among the crowd.
void Navigation::join(NavMeshObstacle& o) {
    if (!crowd_ || o.crowd_ >= 0 || o.carving) return;
    const auto* agent = o.gameObject()->GetComponent<NavMeshAgent>();
    float p[3];
    put(p, o.transform()->position());
    const dtCrowdAgentParams params =
        paramsOf(agent ? agent->radius : 0.5f, agent ? agent->height : 2, 0, nullptr);
    o.crowd_ = crowd_->crowd->addAgent(p, &params);
}

void Navigation::leave(int& crowdIndex) {
    if (crowd_ && crowdIndex >= 0) crowd_->crowd->removeAgent(crowdIndex);
    crowdIndex = -1;
}

// ---- the mesh ----

void Navigation::useMesh(std::unique_ptr<NavMeshTiles> tiles) {
    for (NavMeshAgent* a : agents_) leave(a->crowd_);
    for (NavMeshObstacle* o : obstacles_) leave(o->crowd_);
    const int before = crowd_ ? crowd_->capacity : 0;
    crowd_.reset();
    tiles_ = std::move(tiles);
    dirty_.clear();
    if (!tiles_) return;
    const int members = int(agents_.size() + obstacles_.size());
    crowd_ = std::make_unique<Crowd>();
    if (!crowd_->init(tiles_->mesh(), std::max({64, before * 2, members * 2}))) {
        crowd_.reset();
        return;
    }
    for (NavMeshAgent* a : agents_) join(*a);
    for (NavMeshObstacle* o : obstacles_) join(*o);
}

NavGeometry Navigation::liveGeometry() const {
    std::vector<const GameObject*> objects;
    for (const auto& go : Engine::current().objects()) objects.push_back(go.get());
    return NavGeometry::of(objects);
}

void Navigation::build() { useMesh(NavMeshTiles::build(liveGeometry())); }

void Navigation::sceneLoading(const std::string& scene, const BuiltObjects& built) {
    std::vector<const GameObject*> objects;
    for (const auto& go : built.owned) objects.push_back(go.get());
    const NavGeometry g = NavGeometry::of(objects);
    if (g.triangles.empty()) return useMesh(nullptr);
    AssetStore& assets = Engine::current().assets();
    std::unique_ptr<NavMeshTiles> tiles;
    if (assets.exists(bakedFile(scene))) tiles = NavMeshTiles::load(assets.readBytes(bakedFile(scene)), g.hash());
    if (!tiles) {
        Engine::current().log(LogLevel::Info, "navigation mesh of " + scene + " built at load: no current baked mesh");
        tiles = NavMeshTiles::build(g);
    }
    useMesh(std::move(tiles));
}

void Navigation::sceneUnloaded() { useMesh(nullptr); }

// A carving obstacle's static colliders are cut out of the mesh (or given back) before the next move.
void Navigation::carve(NavMeshObstacle& o) {
    if (!o.carving || !tiles_) return;
    for (Collider* c : o.gameObject()->GetComponentsInChildren<Collider>(true)) {
        Bounds b = c->bounds();
        b.extents += Vector3::one() * (NavBuildSettings::agentRadius + 1);
        dirty_.push_back(b);
    }
}

// ---- agents ----

void Navigation::plan(NavMeshAgent& a) {
    Walker* w = walkerOf(a);
    if (!w || a.crowd_ < 0) return;
    w->measured = false;
    dtCrowdAgent* ag = crowd_->agent(a.crowd_);
    const dtQueryFilter* filter = crowd_->filter();
    float target[3];
    put(target, a.destination_);
    // A nearby new destination moves the end of the path; a far one is a new path.
    if (w->planned && (planar(a.destination_ - w->destination)).magnitude() < 1 &&
        w->corridor.isValid(kMaxPath, crowd_->query, filter)) {
        w->corridor.moveTargetPosition(target, crowd_->query, filter);
        w->destination = a.destination_;
        return;
    }
    w->planned = true;
    w->destination = a.destination_;
    w->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
    float nearest[3];
    const dtPolyRef end = destinationPoly(*crowd_->query, filter, target, nearest);
    if (!end || !ag->corridor.getFirstPoly()) return;
    dtPolyRef path[kMaxPath];
    int n = 0;
    crowd_->query->findPath(ag->corridor.getFirstPoly(), end, ag->npos, nearest, filter, path, &n, kMaxPath);
    if (n == 0) return;
    if (path[n - 1] != end) crowd_->query->closestPointOnPoly(path[n - 1], nearest, nearest, nullptr);
    w->corridor.setCorridor(nearest, path, n);
}

Navigation::Walk Navigation::walk(Vector3 from, Vector3 to) const {
    Walk w{from, false};
    if (!crowd_) return w;
    const dtQueryFilter* filter = crowd_->filter();
    float start[3], target[3], at[3], nearest[3];
    put(start, from);
    put(target, to);
    dtPolyRef first = 0;
    crowd_->query->findNearestPoly(start, kNear, filter, &first, at);
    const dtPolyRef end = destinationPoly(*crowd_->query, filter, target, nearest);
    if (!first || !end) return w;
    dtPolyRef path[kMaxPath];
    int n = 0;
    crowd_->query->findPath(first, end, at, nearest, filter, path, &n, kMaxPath);
    if (n == 0) return w;
    w.reached = path[n - 1] == end;
    if (!w.reached) crowd_->query->closestPointOnPoly(path[n - 1], nearest, nearest, nullptr);
    w.end = vec(nearest);
    return w;
}

float Navigation::remaining(const NavMeshAgent& a, int* corners) {
    if (corners) *corners = -1;
    Walker* w = walkerOf(a);
    if (!w || !w->planned) return 0;
    dtCrowdAgent* ag = crowd_->agent(a.crowd_);
    if (w->measured && std::memcmp(w->measuredAt, ag->npos, sizeof w->measuredAt) == 0) {
        if (corners) *corners = w->measuredCorners;
        return w->measuredLength;
    }
    w->corridor.movePosition(ag->npos, crowd_->query, crowd_->filter());
    // Where the move reached the crowd's position, the same move again finds that position inside the path's
    // first polygon and changes nothing, nor then do the corners and the length.
    const float* reached = w->corridor.getPos();
    w->measured = std::memcmp(&reached[0], &ag->npos[0], sizeof(float)) == 0 &&
                  std::memcmp(&reached[2], &ag->npos[2], sizeof(float)) == 0;
    dtVcopy(w->measuredAt, ag->npos);
    const int n = w->corridor.findCorners(w->cornerVerts, w->cornerFlags, w->cornerPolys, kCorners, crowd_->query,
                                          crowd_->filter());
    if (corners) *corners = n;
    w->measuredCorners = n;
    Vector3 from = vec(ag->npos);
    float length = 0;
    if (n == 0) {
        length = planar(vec(w->corridor.getTarget()) - from).magnitude();
    } else {
        for (int i = 0; i < n; ++i) {
            const Vector3 to = vec(&w->cornerVerts[i * 3]);
            length += planar(to - from).magnitude();
            from = to;
        }
        if (!(w->cornerFlags[n - 1] & DT_STRAIGHTPATH_END))
            length += planar(vec(w->corridor.getTarget()) - from).magnitude();
    }
    w->measuredLength = length;
    return length;
}

void Navigation::placed(NavMeshAgent& a) {
    Walker* w = walkerOf(a);
    if (!w || a.crowd_ < 0) return;
    w->written = a.transform()->position();
    if (!crowd_->teleport(a.crowd_, w->written)) return;
    w->planned = false;
    if (a.hasPath_) plan(a);
}

void Navigation::afterUpdate() {
    const float dt = Time::deltaTime;
    if (crowd_ && !dirty_.empty()) {
        const NavGeometry g = liveGeometry();
        for (const Bounds& area : dirty_) tiles_->rebuild(g, area);
        dirty_.clear();
        for (auto& w : walkers_) w->planned = false;   // paths over the rebuilt tiles are found anew
        for (NavMeshAgent* a : agents_)
            if (a->crowd_ >= 0) crowd_->teleport(a->crowd_, a->transform()->position());
    }
    // Moving an agent calls no game code, so the lists cannot change under the loops.
    if (!crowd_) {
        for (NavMeshAgent* a : agents_) a->move(dt);
        return;
    }
    holds_.clear();
    for (NavMeshObstacle* o : obstacles_) {
        if (o->crowd_ < 0) continue;
        dtCrowdAgent* ag = crowd_->agent(o->crowd_);
        const Vector3 at = o->transform()->position();
        if (planar(vec(ag->npos) - at).sqrMagnitude() > 1e-4f) crowd_->teleport(o->crowd_, at);
        const float zero[3] = {0, 0, 0};
        crowd_->crowd->requestMoveVelocity(o->crowd_, zero);
        holds_.push_back({o->crowd_, vec(ag->npos), ag->corridor.getFirstPoly()});
    }
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        Walker& w = *walkers_[i];
        if (a.crowd_ < 0) continue;
        dtCrowdAgent* ag = crowd_->agent(a.crowd_);
        const Vector3 at = a.transform()->position();
        if (planar(at - w.written).sqrMagnitude() > 1e-8f && crowd_->teleport(a.crowd_, at)) {   // moved by hand
            w.written = at;
            w.planned = false;
        }
        dtCrowdAgentParams params = paramsOf(a.radius, a.height, a.speed, &a);
        Vector3 velocity;
        w.holding = a.isStopped || dt <= 0;
        w.walking = false;
        if (a.hasPath_ && !a.isStopped && dt > 0 && a.speed > 0 && ag->state == DT_CROWDAGENT_STATE_WALKING) {
            if (!w.planned || !w.corridor.isValid(kCorners * 2, crowd_->query, crowd_->filter())) {
                w.planned = false;
                plan(a);
            }
            // The corners the length was measured along are those of the next step; none measured, find them.
            int n = -1;
            const float left = remaining(a, &n);
            if (!w.corridor.getPathCount())
                n = 0;
            else if (n < 0)
                n = w.corridor.findCorners(w.cornerVerts, w.cornerFlags, w.cornerPolys, kCorners, crowd_->query,
                                           crowd_->filter());
            const Vector3 next = n ? vec(w.cornerVerts) : vec(w.corridor.getTarget());
            const Vector3 way = planar(next - vec(ag->npos));
            if (left > a.stoppingDistance && left > 1e-6f && way.sqrMagnitude() > 1e-12f) {
                // The last step may pass into the stopping circle, never beyond the destination.
                const float step = std::min(a.speed * dt, left);
                velocity = way.normalized() * (step / dt);
                w.walking = true;
            }
        }
        // No velocity-obstacle steering: in a formation or a melee it holds fighters back from their posts and
        // foes; the crowd's separation and the pass below keep them apart.
        crowd_->crowd->updateAgentParameters(a.crowd_, &params);
        float v[3];
        put(v, velocity);
        crowd_->crowd->requestMoveVelocity(a.crowd_, v);
        w.before = vec(ag->npos);
        if (w.holding) holds_.push_back({a.crowd_, w.before, ag->corridor.getFirstPoly()});
    }

    crowd_->crowd->update(dt, nullptr);

    held_.assign(std::size_t(crowd_->capacity), false);
    for (const Hold& h : holds_) {
        dtCrowdAgent* ag = crowd_->agent(h.member);
        float p[3];
        put(p, h.at);
        dtVcopy(ag->npos, p);
        dtVset(ag->vel, 0, 0, 0);
        if (h.ref) ag->corridor.reset(h.ref, p);
        held_[std::size_t(h.member)] = true;
    }
    // What overlap the crowd left is taken up now: an agent pressing on one that holds takes all of it, two
    // that move half each.
    for (NavMeshAgent* a : agents_) {
        if (a->crowd_ < 0 || walkers_[std::size_t(a->slot_)]->holding) continue;
        dtCrowdAgent* ag = crowd_->agent(a->crowd_);
        Vector3 at = vec(ag->npos);
        bool pushed = false;
        for (int k = 0; k < ag->nneis; ++k) {
            const dtCrowdAgent* other = crowd_->agent(ag->neis[k].idx);
            const Vector3 away = planar(at - vec(other->npos));
            const float apart = away.magnitude(), need = ag->params.radius + other->params.radius;
            if (apart >= need || apart < 1e-6f) continue;
            at += away * ((need - apart) / apart * (held_[std::size_t(ag->neis[k].idx)] ? 1.f : 0.5f));
            pushed = true;
        }
        if (!pushed) continue;
        float p[3];
        put(p, at);
        ag->corridor.movePosition(p, crowd_->query, crowd_->filter());
        dtVcopy(ag->npos, ag->corridor.getPos());
    }
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        Walker& w = *walkers_[i];
        a.velocity_ = {};
        if (a.crowd_ < 0) {
            a.move(dt);
            continue;
        }
        if (w.holding) continue;
        const Vector3 delta = planar(vec(crowd_->agent(a.crowd_)->npos) - w.before);
        Transform& t = *a.transform();
        t.setPosition(t.position() + delta);
        w.written = t.position();
        if (dt > 0) a.velocity_ = delta / dt;
        if (a.updateRotation && w.walking && delta.sqrMagnitude() > 1e-12f)
            t.setRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(delta.normalized()),
                                                    a.angularSpeed * dt));
    }
}

}  // namespace zd
