// The dungeon's first special attack button's registration.
#include "dungeon/ButtonAttackD3.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonAttackD3) {
    ZD_BASE(ButtonAttack3);
}
