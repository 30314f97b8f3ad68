// The dungeon hero's third-person control. Here: the flags the hero's defence and the dungeon's controller read
// and clear; the controls themselves come with the dungeon hero.
#pragma once

#include "platform/Component.h"

class playerControllerD : public zd::Behaviour {
public:
    bool shild = false;      // the shield is raised
    bool attack = false;     // an attack button is held
    bool attacking = false;  // a swing is under way
    bool defending = false;  // the defence button is held

    // The win's fixed camera takes over: the hero lets go of every button.
    void changeCameraOff();
};
