// A dungeon fighter's power flags; the boss draws one more at random when it starts.
#pragma once

#include "combat/FighterPowers.h"
#include "platform/Object.h"

class StatsD;

class PowersD : public FighterPowers {
public:
    zd::Ref<StatsD> myStats;

    void Start() override;
    // The boss's random power: one of ten drawn flags is set.
    void fill();

    Fighter& fighter() const override;
};
