// The dungeon equipment's totals, its bag read and its publication when the scene starts.
#include "dungeon/InventoryD.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(InventoryD) {
    ZD_BASE(HeroEquipment);
    ZD_FIELD(slotsB);
    ZD_FIELD(soltVoid);
    ZD_FIELD(solt);
}

void InventoryD::keep(const ItemTotals& t) {
    store<InventoryD>(t);
}

void InventoryD::afterItems() {
    // Read as the raid's equipment never does; nothing here uses it afterwards.
    if (auto bag = PlayerData::GetInventory()) slots = std::move(*bag);
}

void InventoryD::Start() {
    invt = this;
    numberAux = 0;
}
