// The hero's third-person control on raid maps, in the duel and in the raid tutorials. The raid controller
// switches it on for the third-person view and off for the strategic one, and the hero's heading is handed
// over between the two: in the strategic view the whole object turns, in third person the body and the pivot.
#pragma once

#include "combat/HeroControl.h"

class playerController : public HeroControl {
public:
    playerController();

    void changeCameraOn();
    void changeCameraOff();
};
