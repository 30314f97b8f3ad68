// The player's army on a raid map. Here: the members a member's death uses; spawning, the formation and the
// buildings are added with the army itself.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class Stats;

class MainArmy : public zd::Behaviour {
public:
    std::vector<zd::Ref<Stats>> warriorsPlayer;  // korlan troops and skeletons
    std::vector<zd::Ref<Stats>> companionsPlayer;
    std::vector<zd::Ref<zd::Transform>> numbers;
    std::vector<zd::Ref<zd::Transform>> views;
    int skeletons = 0;

    void Awake() override;
    void reorder(Stats* warriorDeath);
    void removeHero(Stats* warriorDeath);
    void updateDistance();
    // The hero went into a building by that door, or came out of it: the army follows.
    void enter(zd::Transform* door);
    zd::Routine Exit(zd::Ref<zd::Transform> door);
};
