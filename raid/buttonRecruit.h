// A troop row's buttons in the recruit panel: its price, recruiting one troop of the row's type for raid gold,
// and dismissing one for half its price back.
#pragma once

#include "platform/Component.h"

class buttonRecruit : public zd::Behaviour {
public:
    int number = 0;  // the troop type index, 0..6

    void info();
    void add();
    void remove();
};
