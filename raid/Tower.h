// The arrow tower of a town: shoots at the player's side while the hero is within 30, and removes itself
// once its town is taken.
#pragma once

#include "platform/Object.h"
#include "raid/TowerBase.h"

class Town;

class Tower : public ArrowTower {
public:
    static constexpr Kind kKind{30, 20, 0.5, 0.5, 0};

    zd::Ref<Town> town;  // on the tower's own object

    Tower() : ArrowTower(kKind) {}
    void Start() override;

protected:
    bool finished() const override;
};
