// Elements join the UI ray cast while they are live.
#include "platform/UIElement.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Registers what content can set on interface elements, makes sure each created element has a
// RectTransform, and keeps the event system's set of elements in step with enabling and disabling.
ZD_REGISTER(UIElement) { ZD_FIELD(raycastTarget); }
ZD_REGISTER(Graphic) {
    ZD_BASE(UIElement);
    ZD_FIELD(color);
}

RectTransform* UIElement::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Rect UIElement::screenRect() const { return screenRectOf(*transform()); }

void UIElement::Awake() {
    // With several elements on one object, the first adds the RectTransform and the others find
    // it.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void UIElement::OnEnable() { EventSystem::current().add(*this); }
void UIElement::OnDisable() { EventSystem::current().remove(*this); }

}  // namespace zd
