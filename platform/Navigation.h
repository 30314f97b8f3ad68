// The navigation world: a navigation mesh built by Recast from the scene's static solid colliders (baked ahead
// beside the scene, or built when a scene without one loads), and its agents moving once a frame, after Update,
// as members of a Detour crowd. An agent follows its path at its speed, corner to corner, and the crowd keeps
// agents apart by their radii: walkers push each other apart, one that stands (no path, or arrived) is pushed
// aside by those pressing on it, and stopped agents and live obstacles hold their place, so the others give way
// to them. A crowd so spreads around its target instead of piling into one point. Without a mesh (no ground yet)
// agents walk straight lines.
#pragma once

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/Shapes.h"

class dtCrowd;
class dtNavMeshQuery;

namespace zd {

class NavMeshTiles;
struct NavGeometry;

class Navigation : public EngineModule {
public:
    Navigation();
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;
    // The running engine's navigation world, or none.
    static Navigation* instance() { return instance_; }

    void afterUpdate() override;
    void sceneLoading(const std::string& scene, const BuiltObjects& built) override;
    void sceneUnloaded() override;

    void add(NavMeshAgent& a);
    void remove(NavMeshAgent& a);
    void add(NavMeshObstacle& o);
    void remove(NavMeshObstacle& o);
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }
    const std::vector<NavMeshObstacle*>& obstacles() const { return obstacles_; }

    // Builds the mesh from the objects in the world as they stand.
    void build();
    bool hasMesh() const { return tiles_ != nullptr; }
    // Where an agent standing at `from` and sent to `to` comes to a stop: the end of its path over the mesh, and
    // whether that path reaches the place of the mesh nearest `to` (not when either end has no mesh near).
    struct Walk {
        Vector3 end;
        bool reached = false;
    };
    Walk walk(Vector3 from, Vector3 to) const;
    // The baked file of a scene's mesh, "scenes/<Name>.nav".
    static std::string bakedFile(const std::string& scene) { return "scenes/" + scene + ".nav"; }

private:
    friend class NavMeshAgent;
    struct Walker;
    struct Crowd;
    struct Hold;

    void useMesh(std::unique_ptr<NavMeshTiles> tiles);
    void join(NavMeshAgent& a);
    void join(NavMeshObstacle& o);
    void leave(int& crowdIndex);
    Walker* walkerOf(const NavMeshAgent& a);
    // For the agent: a path to its destination, the length left along it, a jump to a place.
    void plan(NavMeshAgent& a);
    // `corners`, when asked, is how many of the path's next corners it found (in the walker's), -1 for none sought.
    float remaining(const NavMeshAgent& a, int* corners = nullptr);
    void placed(NavMeshAgent& a);
    void carve(NavMeshObstacle& o);
    NavGeometry liveGeometry() const;

    static inline Navigation* instance_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::unique_ptr<NavMeshTiles> tiles_;
    std::unique_ptr<Crowd> crowd_;
    std::vector<std::unique_ptr<Walker>> walkers_;   // by agent slot
    std::vector<Bounds> dirty_;                      // areas to build again before the next move
    std::vector<Hold> holds_;
    std::vector<bool> held_;   // by crowd member, this frame
};

}  // namespace zd
