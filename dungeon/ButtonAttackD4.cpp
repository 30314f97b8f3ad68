// The dungeon's second special attack button's registration.
#include "dungeon/ButtonAttackD4.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonAttackD4) {
    ZD_BASE(ButtonAttack4);
}
