// An enemy attack column. Here: the members a unit's death uses; the march and the muster are added with
// the column itself.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class Stats;

class Army : public zd::Behaviour {
public:
    zd::Ref<zd::Transform> destination1;
    zd::Ref<zd::Transform> destination2;
    zd::Ref<zd::Transform> door;
    std::vector<zd::Ref<zd::Transform>> numbers;
    std::vector<zd::Ref<zd::Transform>> views;
    bool Chase = false;
    bool Mission = false;
    std::vector<zd::Ref<Stats>> warriors;

    void reorder(Stats* warriorDeath);
};
