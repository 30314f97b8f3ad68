// The hero's sword: while its hit window is open, each foe's body inside it is struck (once a swing, which
// the hero's control keeps track of).
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace zd {
class Collider;
}

class Fighter;
class HeroControl;

class Weapon : public zd::Behaviour {
public:
    zd::Ref<HeroControl> character;
    zd::Ref<Fighter> stats;

    void OnTriggerStay(zd::Collider& other) override;
};
