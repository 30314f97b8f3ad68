// A wall's tower.
#include "raid/TowerWall.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(TowerWall) {
    ZD_BASE(ArrowTower);
}
