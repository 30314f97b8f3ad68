// The dungeon's basic attack button: held, it chains the dungeon hero's combo.
#pragma once

#include "combat/ButtonAttack.h"

class ButtonAttackD : public ButtonAttack {};
