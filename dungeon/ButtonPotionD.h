// The dungeon's potion button: each press drinks, with no lock; a fallen hero drinks nothing.
#pragma once

#include "platform/Component.h"

class ButtonPotionD : public zd::Behaviour {
public:
    void OnPointerDown() override;
};
