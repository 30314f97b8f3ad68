// Takes the animation events of a giant's clips for a giant that only plays them, without fighting.
#pragma once

#include "platform/Component.h"

class testGiant : public zd::Behaviour {
public:
    void weaponOn() {}
    void weaponOnP() {}
    void footOn() {}
    void weaponOff() {}
};
