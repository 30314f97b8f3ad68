// The button's registration for content.
#include "platform/Button.h"

#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(Button) {
    ZD_BASE(UIElement);
    ZD_FIELD(interactable);
    ZD_FIELD(onClick);
    ZD_METHOD(click);
}

void Button::OnDisable() {
    pressed_ = false;
    UIElement::OnDisable();
}

}  // namespace zd
