// The first special attack's hold button: swings "Attack3", paid with three rays, while held.
#pragma once

#include "combat/HoldButton.h"

class ButtonAttack3 : public HoldButton {
public:
    bool attack = false;  // held

protected:
    bool& held() override { return attack; }
    zd::Routine action(HeroControl& hero) override;
};
