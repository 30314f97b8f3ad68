// The dungeon's second special attack button: held, it swings "Attack4" for two rays.
#pragma once

#include "combat/ButtonAttack4.h"

class ButtonAttackD4 : public ButtonAttack4 {};
