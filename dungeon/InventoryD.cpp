// The dungeon equipment's registration; reading the equipped items and summing them come with the equipment.
#include "dungeon/InventoryD.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(InventoryD) {}
