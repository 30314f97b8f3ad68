// A troop row of the tavern: its type's values, and a troop recruited or dismissed.
#pragma once

#include "platform/Component.h"

class buttonTavern : public zd::Behaviour {
public:
    int number = 0;  // the troop type, 0..6

    void info();
    void add();
    void remove();
};
