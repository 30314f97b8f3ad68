// The press, release and loss of the holding finger.
#include "platform/FingerHold.h"

#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/TypeRegistry.h"

namespace zd {

// A press stores the finger's id, and a release ends the hold if its id matches; heldTouch then
// looks that id up among the frame's touches.
ZD_REGISTER(FingerHold) { ZD_BASE(UIElement); }

void FingerHold::OnPointerDown() {
    held_ = true;
    finger_ = EventSystem::pointerEvent().pointerId;
}

void FingerHold::OnPointerUp() {
    if (EventSystem::pointerEvent().pointerId == finger_) held_ = false;
}

void FingerHold::OnDisable() {
    // Dropped here as well, so a control enabled again starts unheld even if no release reached
    // it.
    held_ = false;
    UIElement::OnDisable();
}

const Touch* FingerHold::heldTouch() const {
    if (!held_ || !isActiveAndEnabled()) return nullptr;
    return Input::touchById(finger_);
}

}  // namespace zd
