// The dungeon's block button's registration.
#include "dungeon/ButtonDefenseD.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtonDefenseD) {
    ZD_BASE(ButtomDefense);
}
