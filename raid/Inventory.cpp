// The raid equipment's totals.
#include "raid/Inventory.h"

#include "platform/TypeRegistry.h"

using namespace zd;

// Passes the finished totals to the inherited store, with this class as the target.
ZD_REGISTER(Inventory) {
    ZD_BASE(HeroEquipment);
}

void Inventory::keep(const ItemTotals& t) {
    store<Inventory>(t);
}
