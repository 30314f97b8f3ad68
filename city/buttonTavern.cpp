// A tavern row's buttons, handed to the city controller with the row's troop type.
#include "city/buttonTavern.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(buttonTavern) {
    ZD_FIELD(number);
    ZD_METHOD(info);
    ZD_METHOD(add);
    ZD_METHOD(remove);
}

namespace {
AdministratorCity& city() {
    if (!AdministratorCity::admin) throw std::logic_error("a tavern row without the city");
    return *AdministratorCity::admin;
}
}  // namespace

void buttonTavern::info() {
    city().tavernInfo(number);
}
void buttonTavern::add() {
    city().tavernAdd(number);
}
void buttonTavern::remove() {
    city().tavernRemove(number);
}
