// A bag slot tapped: with a selection it moves, swaps or unequips; otherwise a filled slot is selected.
#include "city/buttonInventoryC.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/InventoryC.h"
#include "platform/TypeRegistry.h"

// Handles both taps of a bag move. The first records its slot in state shared with the equipped
// slots; the second hands its own slot to `changeItem` and clears the selection.
ZD_REGISTER(buttonInventoryC) {
    ZD_FIELD(number);
    ZD_METHOD(selectItem);
}

void buttonInventoryC::selectItem() {
    if (!InventoryC::invt || !AdministratorCity::admin) throw std::logic_error("a bag slot without the bag");
    InventoryC& bag = *InventoryC::invt;
    AdministratorCity& city = *AdministratorCity::admin;
    if (AdministratorCity::selectInventory) {
        bag.changeItem(number);
        AdministratorCity::selectInventory = false;
        InventoryC::fromInventory = false;
        city.hideItem();
        return;
    }
    // An empty slot can be a destination, handled above, but cannot start a selection.
    if (bag.isEmpty(number)) return;
    InventoryC::highlight(bag.slotsB.at(std::size_t(number)), true);
    AdministratorCity::selectInventory = true;
    InventoryC::fromInventory = true;
    // Remembers the source slot for the second tap.
    InventoryC::numberAux = number;
    bag.itemInfo(number, city.itemText);
}
