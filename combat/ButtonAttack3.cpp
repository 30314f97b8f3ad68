// The first special attack's hold button.
#include "combat/ButtonAttack3.h"

#include "combat/HeroControl.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonAttack3) {
    ZD_BASE(HoldButton);
}

zd::Routine ButtonAttack3::action(HeroControl& hero) {
    return hero.Attack3();
}
