// The tier choice by dungeon level.
#include "dungeon/creaturesD.h"

#include "core/Variables.h"
#include "platform/TypeRegistry.h"

// Publishes the level's creature limit and boss list through the statics `limit` and `crt`, which
// the spawners read.
ZD_REGISTER(creaturesD) {
    ZD_FIELD(limit1);
    ZD_FIELD(limit2);
    ZD_FIELD(limit3);
    ZD_FIELD(limit4);
    ZD_FIELD(creaturesAd);
    ZD_FIELD(bosses1Ad);
    ZD_FIELD(bosses2Ad);
    ZD_FIELD(bosses3Ad);
    ZD_FIELD(bosses4Ad);
    ZD_FIELD(bossesAd);
}

void creaturesD::Awake() {
    crt = this;
    const int level = Variables::levelDungeon;
    if (level <= 8) {
        // Level 8 still takes the first tier, 9 to 12 the second, 13 to 16 the third and 17
        // upwards the fourth.
        limit = limit1;
        bossesAd = bosses1Ad;
    } else if (level <= 12) {
        limit = limit2;
        bossesAd = bosses2Ad;
    } else if (level <= 16) {
        limit = limit3;
        bossesAd = bosses3Ad;
    } else {
        limit = limit4;
        bossesAd = bosses4Ad;
    }
}
