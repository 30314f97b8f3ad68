// The mission object's prop.
#include "raid/spawnerMissionObj.h"

#include "platform/TypeRegistry.h"
#include "raid/MissionSpawner.h"

// Places one prop the first time it is enabled; done keeps later enables from adding another.
ZD_REGISTER(spawnerMissionObj) {
    ZD_FIELD(objects);
    ZD_FIELD(done);
}

void spawnerMissionObj::OnEnable() {
    if (done) return;
    turnAtRandom(*this);
    spawnChild(*this, objects);
    done = true;
}
