// A tavern of a raid map: the hero and his army may enter it while no attack column is near, and are put out
// when one comes; a tap opens its panel.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "raid/StrategicTap.h"

class Stats;

class Tavern : public zd::Behaviour {
public:
    static constexpr float columnRange = 30;

    zd::Ref<zd::Transform> door;
    zd::Ref<zd::Transform> Army;  // where the hero and the army come out
    bool In = false;              // the hero is inside
    StrategicTap tap;

    void Start() override;
    void OnPointerDown() override { tap.pressed(); }
    void OnPointerUp() override;

    void idle();
    bool accepted() const;
    // A unit of the player's army walked in: it leaves the map.
    void enter(Stats* soldier);
};
