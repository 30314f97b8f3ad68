// A squadron slot tapped: the first choice is highlighted, the second swaps the two.
#include "city/bottonPriorty.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(bottonPriorty) {
    ZD_FIELD(number);
    ZD_METHOD(select);
}

void bottonPriorty::select() {
    if (!AdministratorCity::admin) throw std::logic_error("a squadron slot without the city");
    AdministratorCity::admin->selectSlot(number);
}
