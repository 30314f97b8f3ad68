// The fighters that wound through hit boxes on their limbs: the beast's paw, the giant's weapon and foot,
// the butcher's weapon. Animation events open and close the windows in which a box hurts; a window hits
// each foe once. The giant and the butcher deal no other damage and stand as an obstacle while swinging.
#pragma once

#include <string>
#include <vector>

#include "combat/FighterAI.h"

class LimbAI : public FighterAI {
public:
    std::vector<zd::Ref<zd::Transform>> hits;  // foes already hit in the open window
    std::vector<std::string> voidPowers;       // passed with plain window hits

    // One blow of an open window.
    void hit(zd::Transform* enemy);

protected:
    using FighterAI::FighterAI;
    // An open window that takes the attacker's powers.
    virtual bool powerWindow() const { return false; }
    // An opening event acts only while the AI is on; it swings audibly.
    bool opens();
    // A closing one: the windows' flags are the member's, the hits are shared.
    bool closes();
};

class AnimalAI : public LimbAI {
public:
    static const FighterStyle data;
    bool attackB = false;  // the paw window

    AnimalAI() : LimbAI(data) {}
    void weaponOn();
    void weaponOff();
};

class GiantAI : public LimbAI {
public:
    static const FighterStyle data;
    bool attackW = false;  // weapon window
    bool powerW = false;   // ... taking the powers
    bool attackK = false;  // foot window

    GiantAI() : LimbAI(data) {}
    void weaponOn();
    void weaponOnP();
    void footOn();
    void weaponOff();

protected:
    bool powerWindow() const override { return powerW; }
};

class butcherAI : public LimbAI {
public:
    static const FighterStyle data;
    bool attackB = false;  // weapon window
    bool powerB = false;   // ... taking the powers

    butcherAI() : LimbAI(data) {}
    void weaponOn();
    void weaponOnP();
    void weaponOff();

protected:
    bool powerWindow() const override { return powerB; }
};
