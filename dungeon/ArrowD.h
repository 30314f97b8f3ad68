// The dungeon's homing arrow, of its archers and its arrow traps: the field arrow, hitting the dungeon
// fighter it sticks in. The dungeons know no power that leaves arrows harmless, so every arrow that arrives hits.
#pragma once

#include "combat/Arrow.h"

class ArrowD : public Arrow {
protected:
    bool harmless() const override { return false; }
};
