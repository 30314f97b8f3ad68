// The joystick area: touched in the third-person view, it lets the hero walk. After each switch to third
// person the hero stands still until then.
#pragma once

#include "platform/Component.h"

class UnlockJoystick : public zd::Behaviour {
public:
    void OnPointerDown() override;
};
