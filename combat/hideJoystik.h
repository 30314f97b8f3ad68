// Swaps the still picture of the joystick for the live stick while a finger holds it.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

class hideJoystik : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> fakeJoystic;

    void OnPointerDown() override;
    void OnPointerUp() override;
};
