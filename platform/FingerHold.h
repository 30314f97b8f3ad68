// A UI control that follows the one finger that pressed it until that finger lifts: the hold of the
// on-screen stick and of the touch field. Another finger's release does not let go of it.
#pragma once

#include "platform/UIElement.h"

namespace zd {

struct Touch;

class FingerHold : public UIElement {
public:
    bool isHeld() const { return held_; }
    int PointerId() const { return finger_; }

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnDisable() override;

protected:
    // The holding finger's touch of this frame; none when released, disabled or no longer touching.
    const Touch* heldTouch() const;

private:
    bool held_ = false;
    int finger_ = -1;
};

}  // namespace zd
