// The second special attack's hold button.
#include "combat/ButtonAttack4.h"

#include "combat/HeroControl.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonAttack4) {
    ZD_BASE(HoldButton);
}

zd::Routine ButtonAttack4::action(HeroControl& hero) {
    return hero.Attack4();
}
