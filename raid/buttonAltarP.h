// One of the altar panel's four power buttons: choosing its power while the altar is ready.
#pragma once

#include "platform/Component.h"

class buttonAltarP : public zd::Behaviour {
public:
    int power = 0;  // 0 riot, 1 nature, 2 no arrows, 3 plague

    void clicPower();
};
