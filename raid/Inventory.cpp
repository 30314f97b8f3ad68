// The raid equipment's registration; reading the equipped items and summing them is added with the equipment.
#include "raid/Inventory.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(Inventory) {}
