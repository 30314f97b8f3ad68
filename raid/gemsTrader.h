// The gems trader of mission type 1: the hero walking into its trigger while the city's mission is pending
// opens the panel where the mission is paid for raid gold.
#pragma once

#include "platform/Component.h"

class gemsTrader : public zd::Behaviour {
public:
    void OnTriggerEnter(zd::Collider& other) override;
};
