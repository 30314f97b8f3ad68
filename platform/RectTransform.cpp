// Screen rectangles through the parent chain.
#include "platform/RectTransform.h"

#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Works out where an object's rectangle lies in screen pixels. frameOf climbs the transform
// parents by recursion until a canvas or the root, then on the way back applies each object's
// position, scale and pivot. screenRectOf turns the resulting centre and size into a lower-left
// corner and size. Nothing is cached, so a moved parent counts at the next call.
ZD_REGISTER(RectTransform) {
    ZD_FIELD(sizeDelta);
    ZD_FIELD(pivot);
}

namespace {
struct Frame {
    Vector2 centre;   // of the rectangle, on the screen
    Vector2 scale;    // screen pixels per local unit
    Vector2 size;     // on the screen
};

Vector2 times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Frame frameOf(const Transform& t) {
    const GameObject& go = *t.gameObject();
    const Vector2 screenCentre{Screen::width / 2.f, Screen::height / 2.f};
    // A canvas ends the climb: its own position and scale, and all that is above it, have no
    // effect.
    if (const auto* canvas = go.GetComponent<Canvas>())
        return {screenCentre, {canvas->scaleFactor, canvas->scaleFactor}, {float(Screen::width), float(Screen::height)}};
    const Frame parent = t.parent() ? frameOf(*t.parent()) : Frame{screenCentre, {1, 1}, {}};
    const Vector2 pivotPoint = parent.centre + times({t.localPosition.x, t.localPosition.y}, parent.scale);
    const Vector2 scale = times(parent.scale, {t.localScale.x, t.localScale.y});
    const auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return {pivotPoint, scale, {}};
    const Vector2 size{std::fabs(rt->sizeDelta.x * scale.x), std::fabs(rt->sizeDelta.y * scale.y)};
    // The pivot lands on pivotPoint, so the centre lies off it by the rest of the size: pivot (0,
    // 0), size 200 by 100 at (960, 540) gives centre (1060, 590).
    return {pivotPoint + times(Vector2{0.5f, 0.5f} - rt->pivot, size), scale, size};
}
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform()->localPosition;
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    Transform& t = *transform();
    t.localPosition = {p.x, p.y, t.localPosition.z};
}

Rect RectTransform::screenRect() const { return screenRectOf(*transform()); }

Rect screenRectOf(const Transform& t) {
    const Frame f = frameOf(t);
    return {f.centre.x - f.size.x / 2, f.centre.y - f.size.y / 2, f.size.x, f.size.y};
}

}  // namespace zd
