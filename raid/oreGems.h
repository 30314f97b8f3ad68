// The ore of the gems mission: the hero walking into it while the city's mission is the ore's pays the
// mission, and the ore shrinks away.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

class oreGems : public zd::Behaviour {
public:
    void OnTriggerEnter(zd::Collider& other) override;
    zd::Routine hide();
};
