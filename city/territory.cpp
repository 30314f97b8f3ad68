// A territory's fields for the scene, and its fire.
#include "city/territory.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(territory) {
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
