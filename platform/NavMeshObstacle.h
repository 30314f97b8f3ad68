// A navigation obstacle: content and game code switch it on and off (a fighter swinging, the hero in third
// person). While on, agents of the navigation world's crowd walk around it: it holds its place with the radius of
// the object's agent (0.5 without one). A carving obstacle (a building placed at run time) also cuts its object's
// static colliders out of the navigation mesh, so paths lead around it.
#pragma once

#include "platform/Component.h"

namespace zd {

class NavMeshObstacle : public Behaviour {
public:
    bool carving = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    int slot_ = -1;
    int crowd_ = -1;   // its place in the crowd, -1 without one
};

}  // namespace zd
