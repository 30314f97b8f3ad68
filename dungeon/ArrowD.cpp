// The dungeon arrow's registration.
#include "dungeon/ArrowD.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(ArrowD) {
    ZD_BASE(Arrow);
}
