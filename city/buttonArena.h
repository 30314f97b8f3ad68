// A troop row of the arena's training page: its type's values and price, and a level trained.
#pragma once

#include "platform/Component.h"

class buttonArena : public zd::Behaviour {
public:
    int number = 0;  // the troop type, 0..6
    int cost = 0;    // the next training's price, set by info

    void info();
    void add();
};
