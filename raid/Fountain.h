// The fountain of a raid map: heals the wounded units of the player's side that come to it, one every 2 s
// and each once a visit; a tap in the strategic view offers a walk there.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "raid/StrategicTap.h"

class Fountain : public zd::Behaviour {
public:
    static constexpr double pass = 2;      // seconds a heal takes
    static constexpr float points = 5000;  // life a heal gives: all of it

    zd::Ref<zd::Transform> Point;  // where the hero walks to
    zd::Ref<zd::Template> healingParticles;
    std::vector<zd::Ref<zd::Transform>> candidates;  // wounded units inside
    bool healing = false;
    StrategicTap tap;

    void OnTriggerEnter(zd::Collider& other) override;
    void OnTriggerExit(zd::Collider& other) override;
    void OnPointerDown() override { tap.pressed(); }
    void OnPointerUp() override;

    zd::Routine healingPass();
};
