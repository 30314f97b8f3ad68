// An arrow tower on a wall: shoots at the player's side while the hero is within 30, for the whole raid; it
// looks for the hero once a second.
#pragma once

#include "raid/TowerBase.h"

class TowerWall : public ArrowTower {
public:
    static constexpr Kind kKind{30, 20, 1, 0.5, 0};

    TowerWall() : ArrowTower(kKind) {}
};
