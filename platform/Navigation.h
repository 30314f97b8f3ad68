// The navigation world: moves every live agent once a frame, after Update, and keeps the live obstacles.
#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"

namespace zd {

class Navigation : public EngineModule {
public:
    Navigation();
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;
    // The running engine's navigation world, or none.
    static Navigation* instance() { return instance_; }

    void afterUpdate() override;

    void add(NavMeshAgent& a);
    void remove(NavMeshAgent& a);
    void add(NavMeshObstacle& o);
    void remove(NavMeshObstacle& o);
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }
    const std::vector<NavMeshObstacle*>& obstacles() const { return obstacles_; }

private:
    static inline Navigation* instance_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
};

}  // namespace zd
