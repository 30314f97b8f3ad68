// The smithy's fixed offers at the hero level.
#include "city/buttonShop.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/InventoryC.h"
#include "platform/Image.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Builds one smithy offer as an item text in `Start`; `select` then shows that text's details and
// passes it to the city controller, so both use the same offer.
ZD_REGISTER(buttonShop) {
    // "type" names the component itself in content.
    t.field("itemType", &buttonShop::type);
    ZD_FIELD(button);
    ZD_METHOD(select);
}

void buttonShop::Start() {
    const std::string level = toText(AdministratorCity::playerLevel);
    // The text holds kind, variant, level and "na", separated by commas: "w2" at level 5 becomes
    // "w,2,5,na". An unlisted type leaves it empty, and `select` then does nothing.
    if (type == "w1" || type == "w2" || type == "w3")
        itemS = "w," + type.substr(1) + "," + level + ",na";
    else if (type == "a1")
        itemS = "a," + toText(Random::Range(2, 3)) + "," + level + ",na";
    else if (type == "s1")
        itemS = "s," + toText(Random::Range(1, 7)) + "," + level + ",na";
    if (itemS.empty() || !button || !InventoryC::invt) return;
    // The button keeps its scene picture when none is found.
    if (Sprite* s = InventoryC::invt->pictureOf(item::split(itemS))) button->sprite = s;
}

void buttonShop::select() {
    if (itemS.empty()) return;
    if (!AdministratorCity::admin || !InventoryC::invt) throw std::logic_error("the smithy's offer has no city");
    AdministratorCity& a = *AdministratorCity::admin;
    InventoryC::invt->itemInfo(item::split(itemS), a.textSmithyInfo);
    a.showItemShop(itemS, button);
}
