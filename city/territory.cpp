// A territory's fields for the scene, its fire, and its tap.
#include "city/territory.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "platform/TypeRegistry.h"

// Registers the fields the scene fills in, lights the fire, and turns a tap into one of two city
// panels.
ZD_REGISTER(territory) {
    ZD_BASE(CityTap);
    ZD_FIELD(number);
    ZD_FIELD(name);
    ZD_FIELD(splendor);
    ZD_FIELD(reward);
    ZD_FIELD(burning);
    ZD_FIELD(fire);
}

void territory::burn() {
    burning = true;
    if (fire) fire->SetActive(true);
}

void territory::tapped() {
    if (!AdministratorCity::admin) throw std::logic_error("the territory '" + name + "' has no city to open");
    AdministratorCity& city = *AdministratorCity::admin;
    // Reaching the needed splendour exactly is enough: a city at 50 may attack a territory that
    // asks 50. A burning one is refused whatever the splendour.
    if (burning || AdministratorCity::splendor < float(splendor))
        city.showCanvTerritory(burning, name, zd::toText(splendor));
    else
        city.showCanvAttack(number, name, zd::toText(reward));
}
