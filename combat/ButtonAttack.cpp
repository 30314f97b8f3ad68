// The basic attack's hold button.
#include "combat/ButtonAttack.h"

#include "combat/HeroControl.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonAttack) {
    ZD_BASE(HoldButton);
}

zd::Routine ButtonAttack::action(HeroControl& hero) {
    return hero.Attack();
}
