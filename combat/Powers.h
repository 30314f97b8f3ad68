// A field fighter's 17 power flags and the attacker's side of its blows.
#pragma once

#include "combat/FighterPowers.h"
#include "platform/Object.h"

class Stats;

class Powers : public FighterPowers {
public:
    zd::Ref<Stats> myStats;

    void Start() override;

    Fighter& fighter() const override;
};
