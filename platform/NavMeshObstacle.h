// A navigation obstacle: content and game code switch it on and off (a fighter swinging, the hero in third
// person). Agents walk straight lines, so an obstacle only marks the place; the navigation world lists the live ones.
#pragma once

#include "platform/Component.h"

namespace zd {

class NavMeshObstacle : public Behaviour {
public:
    bool carving = false;   // kept for content

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    int slot_ = -1;
};

}  // namespace zd
