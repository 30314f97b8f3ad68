// An equipped slot tapped: a bag item selected goes in (same kind only); the same slot again cancels;
// otherwise a filled slot is selected.
#include "city/buttonEquipped.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/InventoryC.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(buttonEquipped) {
    // "type" names the component itself in content.
    t.field("slotType", &buttonEquipped::type);
    ZD_METHOD(selectItem);
}

void buttonEquipped::selectItem() {
    if (!InventoryC::invt || !AdministratorCity::admin) throw std::logic_error("an equipped slot without the bag");
    InventoryC& bag = *InventoryC::invt;
    AdministratorCity& city = *AdministratorCity::admin;
    bool& selected = AdministratorCity::selectInventory;
    if (selected && InventoryC::fromInventory) {
        bag.changeItem(type);
        selected = InventoryC::fromInventory = false;
        city.hideItem();
        return;
    }
    if (selected && InventoryC::typeAux == type) {
        InventoryC::highlight(InventoryC::typeBAux, false);
        selected = InventoryC::fromInventory = false;
        city.hideItem();
        return;
    }
    if (selected) InventoryC::highlight(InventoryC::typeBAux, false);
    if (bag.isEmpty(type)) return;
    zd::Ref<zd::Image> picture = bag.itemPicture(type);
    InventoryC::highlight(picture, true);
    InventoryC::typeBAux = picture;
    selected = true;
    InventoryC::fromInventory = false;
    InventoryC::typeAux = type;
    bag.itemInfo(type);
}
