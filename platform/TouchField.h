// A screen area that reports, every frame while a finger presses it, how far that finger moved since the last
// frame, in screen pixels; zero otherwise (and in the frame the finger goes down or lifts).
#pragma once

#include "platform/UIElement.h"

namespace zd {

class TouchField : public UIElement {
public:
    Vector2 TouchDist() const;
    bool Pressed() const { return pressed_; }
    int PointerId() const { return finger_; }

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
    int finger_ = -1;
};

}  // namespace zd
