// The dungeon hero's sword: each foe inside it while its hit window is open is struck once a swing.
#pragma once

#include "combat/Weapon.h"

class WeaponD : public Weapon {};
