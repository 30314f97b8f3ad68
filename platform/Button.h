// A button: pressed and released over itself while interactable, it runs its click bindings.
#pragma once

#include "platform/UIElement.h"
#include "platform/UIEvent.h"

namespace zd {

class Button : public UIElement {
public:
    bool interactable = true;
    UIEvent onClick;

    // Runs the click bindings and listeners now, whatever the button's state.
    void click() { onClick.Invoke(*this); }
    // A finger (or a press by hand) holds it down.
    bool isPressed() const { return pressed_; }

    bool clickable() const override { return interactable; }
    void pointerClick() override { click(); }
    void OnPointerDown() override { pressed_ = interactable; }
    void OnPointerUp() override { pressed_ = false; }
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace zd
