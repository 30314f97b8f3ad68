// The boss's spawner: on the frame after its object is first enabled it always creates a boss of the
// level's tier, facing as it stands.
#pragma once

#include "dungeon/spawnerD.h"

class SpawnerDBoss : public spawnerD {
protected:
    bool plain() const override { return false; }
    const std::vector<zd::AssetReference>* templates() const override;
    int choices() const override;
};
