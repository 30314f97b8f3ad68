// The field's drag, read from its finger's touch of this frame.
#include "platform/TouchField.h"

#include "platform/Input.h"
#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(TouchField) { ZD_BASE(FingerHold); }

Vector2 TouchField::TouchDist() const {
    const Touch* t = heldTouch();
    return t ? t->deltaPosition : Vector2{};
}

}  // namespace zd
