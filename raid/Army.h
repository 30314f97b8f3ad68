// An enemy attack column: musters its units at the launching castle's door, marches them to its destination
// (a castle of the player's, or the hero it hunts), sends them into the target castle once it is calm, and
// goes when its last unit falls or the raid is won.
#pragma once

#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class NavMeshAgent;
}

class Stats;
class Castel;

class Army : public zd::Behaviour {
public:
    static constexpr float marchSpeed = 4;

    zd::Ref<zd::Transform> destination1;  // where it marches
    zd::Ref<zd::Transform> destination2;  // the castle to take, or none
    zd::Ref<zd::Transform> door;          // the launching castle's door
    std::vector<zd::AssetReference> warriorsType;
    std::vector<zd::Ref<zd::Transform>> numbers;
    std::vector<zd::Ref<zd::Transform>> views;
    bool Chase = false;    // it hunts the hero
    bool Mission = false;  // an escort mission's column
    std::vector<zd::Ref<Stats>> warriors;
    zd::Ref<zd::NavMeshAgent> agent;
    float size = 0;  // units to muster

    void Create();
    zd::Routine warriorsComoOut();
    void move();
    void hunt();
    void enter();
    void reorder(Stats* warriorDeath);
    void destroy();
    void createWarrior(int i, int j);
};

// A column from `prefab` at the castle's rally point, mustering at its door, sent on its way.
Army& launchColumn(const zd::Template& prefab, const Castel& from, zd::Transform* destination1,
                   zd::Transform* destination2, const std::vector<zd::AssetReference>& warriorsType, bool Chase,
                   bool Mission);

// The distance from a point to the nearest attack column's anchor, or `none` when no column is nearer.
float nearestColumn(zd::Vector3 from, float none = 40);
