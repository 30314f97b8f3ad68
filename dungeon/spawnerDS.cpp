// The own-list spawner's registration.
#include "dungeon/spawnerDS.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(spawnerDS) {
    ZD_BASE(spawnerD);
    ZD_FIELD(creaturesAd);
}
