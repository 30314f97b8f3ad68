// The joystick picture's swap.
#include "combat/hideJoystik.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

// Hides the still picture on press and shows it on release; without a picture, neither does
// anything.
ZD_REGISTER(hideJoystik) {
    ZD_FIELD(fakeJoystic);
}

void hideJoystik::OnPointerDown() {
    if (fakeJoystic) fakeJoystic->SetActive(false);
}

void hideJoystik::OnPointerUp() {
    if (fakeJoystic) fakeJoystic->SetActive(true);
}
