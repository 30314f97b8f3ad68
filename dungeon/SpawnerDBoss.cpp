// The boss spawner's tier list.
#include "dungeon/SpawnerDBoss.h"

#include "dungeon/creaturesD.h"
#include "platform/TypeRegistry.h"

// Supplies the shared spawner routine with the boss list that `creaturesD` chose for the level;
// without `creaturesD::crt` there are zero choices and nothing is created.
ZD_REGISTER(SpawnerDBoss) {
    ZD_BASE(spawnerD);
}

const std::vector<zd::AssetReference>* SpawnerDBoss::templates() const {
    return creaturesD::crt ? &creaturesD::crt->bossesAd : nullptr;
}

int SpawnerDBoss::choices() const {
    return creaturesD::crt ? int(creaturesD::crt->bossesAd.size()) : 0;
}
