// The dungeon's joystick area's registration.
#include "dungeon/UnlockJoystickD.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(UnlockJoystickD) {
    ZD_BASE(UnlockJoystick);
}
