// A slot of the squadron panel: two slots chosen one after the other swap their troop types' ranks.
#pragma once

#include "platform/Component.h"

class bottonPriorty : public zd::Behaviour {
public:
    int number = 0;  // the slot, 0..6

    void select();
};
