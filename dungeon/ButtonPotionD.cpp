// The dungeon's potion button's drink.
#include "dungeon/ButtonPotionD.h"

#include "combat/Battle.h"
#include "combat/HeroControl.h"
#include "combat/HoldButton.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonPotionD) {}

void ButtonPotionD::OnPointerDown() {
    Battle* battle = Battle::current();
    // The drink's own test would let a fallen hero (no life, so below 90 %) stand up at full life.
    HeroControl* hero = livingHero();
    if (!battle || !hero) return;
    battle->click();
    hero->drink();
}
