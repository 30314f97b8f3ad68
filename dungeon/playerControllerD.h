// The dungeon hero's third-person control: the field hero's, acting from the start of the dungeon to its end.
// While the dungeon holds the stick (after a panel), the hero stands frozen in its last animation.
#pragma once

#include "combat/HeroControl.h"

class playerControllerD : public HeroControl {
public:
    playerControllerD();

    // The win's fixed camera takes over: the hero lets go of every button and its body and pivot face ahead.
    void changeCameraOff();
};
