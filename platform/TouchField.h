// A screen area that reports, every frame while a finger presses it, how far that finger moved since the last
// frame, in screen pixels; zero otherwise (and in the frame the finger goes down or lifts).
#pragma once

#include "platform/FingerHold.h"

namespace zd {

class TouchField : public FingerHold {
public:
    Vector2 TouchDist() const;
    bool Pressed() const { return isHeld(); }
};

}  // namespace zd
