// The dungeon's first special attack button: held, it swings "Attack3" for three rays.
#pragma once

#include "combat/ButtonAttack3.h"

class ButtonAttackD3 : public ButtonAttack3 {};
