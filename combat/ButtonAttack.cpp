// The basic attack's hold button.
#include "combat/ButtonAttack.h"

#include "combat/playerController.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonAttack) {
    ZD_BASE(HoldButton);
}

zd::Routine ButtonAttack::action(playerController& hero) {
    return hero.Attack();
}
