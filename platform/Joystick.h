// The on-screen stick: while a finger holds it, its axes are the finger's offset from the centre of its
// rectangle over the rectangle's half size (times `handleRange`), each from -1 to 1 and the pair no longer
// than 1; below `deadZone` they read 0. Released, disabled or touched by no finger, it reads 0.
#pragma once

#include "platform/FingerHold.h"

namespace zd {

class Joystick : public FingerHold {
public:
    float handleRange = 1;
    float deadZone = 0;

    Vector2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
};

}  // namespace zd
