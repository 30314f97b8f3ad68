// What the UI ray cast can hit: every piece of the interface (pictures, texts, controls) derives from it.
// An element has a RectTransform (added when it is created if the object has none) and is a ray-cast target
// while it is enabled, on an active object, below an enabled canvas, with `raycastTarget` set.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace zd {

class UIElement : public Behaviour {
public:
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Rect screenRect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Controls that a press and release on them use (buttons, dropdowns).
    virtual bool clickable() const { return false; }
    virtual void pointerClick() {}
};

// An element that is drawn: a colour over its picture or text.
class Graphic : public UIElement {
public:
    Color color;
};

}  // namespace zd
