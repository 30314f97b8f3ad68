// The dungeon blast's registration.
#include "dungeon/FireBallExD.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(FireBallExD) {
    ZD_BASE(FireBallEx);
}
