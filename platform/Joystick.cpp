// The stick's axes, read from its finger's touch of this frame.
#include "platform/Joystick.h"

#include "platform/Input.h"
#include "platform/TypeRegistry.h"

namespace zd {

// The stick stores no axis values: each call works them out afresh from the held touch and the
// current rectangle.
ZD_REGISTER(Joystick) {
    ZD_BASE(FingerHold);
    ZD_FIELD(handleRange);
    ZD_FIELD(deadZone);
}

Vector2 Joystick::Direction() const {
    const Touch* t = heldTouch();
    if (!t) return {};
    const Rect r = screenRect();
    const float rx = r.width / 2 * handleRange, ry = r.height / 2 * handleRange;
    // Guards the divisions below against a rectangle or range without size.
    if (rx <= 0 || ry <= 0) return {};
    const Vector2 c = r.center();
    Vector2 v{(t->position.x - c.x) / rx, (t->position.y - c.y) / ry};
    const float m = v.magnitude();
    if (m <= deadZone) return {};
    // With rx and ry at 100, an offset of (300, 400) gives (3, 4), length 5, scaled to (0.6, 0.8).
    return m > 1 ? v * (1 / m) : v;
}

}  // namespace zd
