// A town of a raid map, held by a guard troop: dressed with a well and one of three house layouts when the
// map starts, burning with its houses when taken, and paying gold or strengthening the player's castles.
#pragma once

#include <vector>

#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "raid/GuardedPlace.h"

class Town : public GuardedPlace {
public:
    enum class Reward { Gold, Defense };

    Reward reward = Reward::Gold;
    int amount = 0;               // gold paid; a defence town's garrison increase, set at the start
    zd::Ref<zd::Transform> Army;  // where the hero is sent to attack it
    zd::Ref<zd::Transform> wellPlace;
    std::vector<zd::Ref<zd::Transform>> housePlace1, housePlace2, housePlace3;
    std::vector<zd::Ref<zd::Transform>> housePlace;  // the layout in use
    std::vector<zd::Ref<zd::Template>> Wells, Houses;

    Town() : GuardedPlace(true) {}

    void Start() override;
    void giveReward();

protected:
    void tapped() override;
    void rewarded() override { giveReward(); }
};
