// A tap on a place of a raid map (castle, tavern, town...): it counts only when it was not on the interface,
// the strategic view is on, its camera did not move between press and release, and the HUD is fully shown.
#pragma once

#include "platform/Math.h"

class StrategicTap {
public:
    void pressed();
    // True when the release completes a tap that counts.
    bool released();

    zd::Vector3 positionPress, positionRelease;  // of the strategic camera
};
