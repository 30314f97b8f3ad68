// The dungeon's block button: held, the dungeon hero blocks again and again.
#pragma once

#include "combat/ButtomDefense.h"

class ButtonDefenseD : public ButtomDefense {};
