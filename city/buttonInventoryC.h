// A bag slot's tap target in the equipment view: selects its item, or completes the selection made before.
#pragma once

#include "platform/Component.h"

class buttonInventoryC : public zd::Behaviour {
public:
    int number = 0;  // the bag slot, 0..15

    void selectItem();
};
