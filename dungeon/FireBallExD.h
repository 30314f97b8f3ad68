// The dungeon fireball's blast: the field blast, hitting the dungeon fighters of either side inside it once.
#pragma once

#include "combat/FireBallEx.h"

class FireBallExD : public FireBallEx {};
