// The basic attack's hold button: chains the hero's combo while held.
#pragma once

#include "combat/HoldButton.h"

class ButtonAttack : public HoldButton {
public:
    bool attack = false;  // held

protected:
    bool& held() override { return attack; }
    zd::Routine action(HeroControl& hero) override;
};
