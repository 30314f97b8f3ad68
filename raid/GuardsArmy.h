// The guard troop of a town, market, forge or plain place. Here: the members a unit's death uses and the taking
// of a plain place; the muster and the guarded buildings are added with the places.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class Stats;

class GuardsArmy : public zd::Behaviour {
public:
    std::vector<zd::Ref<zd::Transform>> numbers;
    std::vector<zd::Ref<zd::Transform>> views;
    std::vector<zd::Ref<Stats>> warriors;
    float size = 0;
    zd::Ref<Stats> bear;

    void reorder(Stats* warriorDeath);
    // The place is taken: 6 s later it counts toward the win.
    zd::Routine destroy();
};
