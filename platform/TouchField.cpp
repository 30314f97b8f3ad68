// The field's drag, read from its finger's touch of this frame.
#include "platform/TouchField.h"

#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(TouchField) { ZD_BASE(UIElement); }

void TouchField::OnPointerDown() {
    pressed_ = true;
    finger_ = EventSystem::pointerEvent().pointerId;
}

// Another finger's release does not let go of this one.
void TouchField::OnPointerUp() {
    if (EventSystem::pointerEvent().pointerId == finger_) pressed_ = false;
}

void TouchField::OnDisable() {
    pressed_ = false;
    UIElement::OnDisable();
}

Vector2 TouchField::TouchDist() const {
    if (!pressed_ || !isActiveAndEnabled()) return {};
    const Touch* t = Input::touchById(finger_);
    return t ? t->deltaPosition : Vector2{};
}

}  // namespace zd
