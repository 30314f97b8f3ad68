// The potion button: drinks in the third-person view while the hero lives, then locks itself for 2 s,
// also when the drink did nothing.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class ButtonPotion : public zd::Behaviour {
public:
    bool cooldown = false;

    void OnPointerDown() override;

private:
    // Runs on the hero, so a panel hiding the button cannot leave it locked for good.
    static zd::Routine unlock(zd::Ref<ButtonPotion> button);
};
