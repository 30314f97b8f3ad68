// The dungeon's joystick area: touched, it lets the hero walk again after a panel held him still.
#pragma once

#include "combat/UnlockJoystick.h"

class UnlockJoystickD : public UnlockJoystick {};
