// The dungeon's melee creatures on the shared fighter machine: one stop distance against every foe, the hero
// included, and the field fighters' combos for the same weapons. The mutant swings only its second combo;
// the beast's stop distance and the three waits of its one bite are its template's.
#pragma once

#include "combat/FighterAI.h"

class OneHandDAI : public FighterAI {
public:
    static const FighterStyle data;
    OneHandDAI() : FighterAI(data) {}
};

class ShildDAI : public FighterAI {
public:
    static const FighterStyle data;
    ShildDAI() : FighterAI(data) {}
};

class TwoHandsDAI : public FighterAI {
public:
    static const FighterStyle data;
    TwoHandsDAI() : FighterAI(data) {}
};

class heavyWeaponDAI : public FighterAI {
public:
    static const FighterStyle data;
    heavyWeaponDAI() : FighterAI(data) {}
};

class MutantDAI : public FighterAI {
public:
    static const FighterStyle data;
    MutantDAI() : FighterAI(data) {}
};

class AnimalDAI : public FighterAI {
public:
    // Set in the template.
    float time1 = 0, time2 = 0, time3 = 0;  // the bite's wind-up, the wait to the hit, the tail
    float enemyDistance = 1.4f;             // the stop distance

    AnimalDAI() : FighterAI(own_) {}

    void Start() override;

private:
    FighterStyle own_;  // built from the template's values when the scene starts
};
