// The witch's fireball: thrown from her hand, it keeps to the height it was thrown at over a long flight and
// drops straight onto its target over the last 8 units.
#pragma once

#include "combat/FireBall.h"

class FireBallW : public FireBall {
public:
    float temporal = 0;  // set in the template: how much a long throw lifts the flight
    float percentaje = 0;
    float percentajeD = 0;

protected:
    void launch() override;
    zd::Vector3 aimPoint() override;
};
