// Showing and hiding a building by the city's construction step.
#include "city/Building.h"

#include "city/AdministratorCity.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(Building) {
    ZD_FIELD(number);
    ZD_FIELD(building);
    ZD_METHOD(active);
}

void Building::active() {
    if (!building) throw std::logic_error("the building '" + name() + "' has no object to show");
    building->SetActive(AdministratorCity::castel >= number);
}
