// An equipped slot's tap target in the equipment view: selects the item worn, equips the bag item selected,
// or cancels.
#pragma once

#include <string>

#include "platform/Component.h"

class buttonEquipped : public zd::Behaviour {
public:
    std::string type;  // "h", "a", "w" or "s"

    void selectItem();
};
