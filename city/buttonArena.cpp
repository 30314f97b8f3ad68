// An arena row's buttons, handed to the city controller with the row's troop type; the price is kept here.
#include "city/buttonArena.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(buttonArena) {
    ZD_FIELD(number);
    ZD_FIELD(cost);
    ZD_METHOD(info);
    ZD_METHOD(add);
}

namespace {
AdministratorCity& city() {
    if (!AdministratorCity::admin) throw std::logic_error("an arena row without the city");
    return *AdministratorCity::admin;
}
}  // namespace

void buttonArena::info() {
    cost = city().arenaInfo(number);
}
void buttonArena::add() {
    cost = city().arenaAdd(number);
}
