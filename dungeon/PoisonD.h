// A poison pool: a fighter of the hero's side standing in it loses a tenth of its current life a while after
// stepping in and then at a fixed period while it stays. The cut never kills and brings no reaction.
#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class StatsD;

class PoisonD : public zd::Behaviour {
public:
    int time = 0;  // seconds to the first cut; the period is twice that plus 2
    zd::Ref<zd::AudioClip> soundPoison;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(zd::Collider& other) override;
    void OnTriggerExit(zd::Collider& other) override;
    zd::Routine poison();

    StatsD* victim() const { return stats; }

private:
    static bool counts(const zd::Collider& other);

    zd::Ref<StatsD> stats;
};
