// The dungeon's basic attack button's registration.
#include "dungeon/ButtonAttackD.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonAttackD) {
    ZD_BASE(ButtonAttack);
}
