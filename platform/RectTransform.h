// Where a piece of the interface sits on the screen: its place relative to the parent's centre, its size and
// its pivot; the scale is the object's transform's. Simplified: anchors are always the parent's centre and
// rotation is ignored, so a screen rectangle is the parent's centre + the local position (scaled by the
// parents), with the size scaled by every scale on the way up. A canvas stands for the whole screen.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace zd {

// Screen pixels: the lower-left corner and the size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The edge counts; an empty rectangle holds nothing.
    bool Contains(Vector2 p) const {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
public:
    Vector2 sizeDelta{100, 100};    // width and height before scaling
    Vector2 pivot{0.5f, 0.5f};      // the point of the rectangle that the position places, 0..1 from the lower left

    // The position is the transform's local x and y, so tweens of the transform move the rectangle.
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    float width() const { return sizeDelta.x; }
    float height() const { return sizeDelta.y; }
    void setSize(float w, float h) { sizeDelta = {w, h}; }

    Rect screenRect() const;
};

// The screen rectangle of any object: a plain object is a point at its position.
Rect screenRectOf(const Transform& t);

}  // namespace zd
