// The dungeon hero's sword's registration.
#include "dungeon/WeaponD.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(WeaponD) {
    ZD_BASE(Weapon);
}
