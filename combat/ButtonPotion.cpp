// The potion button's drink and lock.
#include "combat/ButtonPotion.h"

#include "combat/Battle.h"
#include "combat/HeroControl.h"
#include "combat/HoldButton.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// A press drinks through the hero and sets `cooldown`, which refuses further presses until the
// unlock routine clears it.
ZD_REGISTER(ButtonPotion) {}

void ButtonPotion::OnPointerDown() {
    Battle* battle = Battle::current();
    HeroControl* hero = livingHero();
    if (!battle || !hero || battle->strategicView() || cooldown) return;
    battle->click();
    hero->drink();
    cooldown = true;
    hero->StartCoroutine(unlock(this));
}

Routine ButtonPotion::unlock(Ref<ButtonPotion> button) {
    co_await wait(2);
    // The button may be gone after the wait, so the reference is tested first.
    if (button) button->cooldown = false;
}
