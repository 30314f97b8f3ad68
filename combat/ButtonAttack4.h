// The second special attack's hold button: swings "Attack4", paid with two rays, while held.
#pragma once

#include "combat/HoldButton.h"

class ButtonAttack4 : public HoldButton {
public:
    bool attack = false;  // held

protected:
    bool& held() override { return attack; }
    zd::Routine action(HeroControl& hero) override;
};
