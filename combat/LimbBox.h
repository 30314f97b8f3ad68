// The hit boxes on the limbs of the beast, the giant and the butcher: every physics step a foe's body stays
// inside, a box whose window is open strikes it through its owner (which hits each foe once a window).
// A dead owner's box hurts no more.
#pragma once

#include "combat/LimbAI.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace zd {
class Collider;
}

class Stats;

// Whether a box with its window `open` strikes what stays in it.
bool limbStrikes(bool open, const Stats* stats, const zd::Collider& other);

class WeaponBear : public zd::Behaviour {
public:
    zd::Ref<AnimalAI> character;
    zd::Ref<Stats> stats;
    void OnTriggerStay(zd::Collider& other) override;
};

class WeaponGiant : public zd::Behaviour {
public:
    zd::Ref<GiantAI> character;
    zd::Ref<Stats> stats;
    void OnTriggerStay(zd::Collider& other) override;
};

class WeapFoot : public zd::Behaviour {
public:
    zd::Ref<GiantAI> character;
    zd::Ref<Stats> stats;
    void OnTriggerStay(zd::Collider& other) override;
};

class WeaponButcher : public zd::Behaviour {
public:
    zd::Ref<butcherAI> character;
    zd::Ref<Stats> stats;
    void OnTriggerStay(zd::Collider& other) override;
};
