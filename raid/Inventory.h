// The hero's equipment on raid maps. The ItemTotals live here: what the equipped items add to the hero, summed
// when the equipment is created and read when the hero's Stats starts.
#pragma once

#include "platform/Component.h"

class Inventory : public zd::Behaviour {
public:
    static inline float itemsDamage = 0;
    static inline float itemsDefense = 0;
    static inline float itemsHeal = 0;
    static inline float itemsEnergy = 0;
    static inline float itemsRegLife = 0;
    static inline float itemsRegEnergy = 0;

    // No item on the hero: the totals back to 0.
    static void resetStatics() {
        itemsDamage = itemsDefense = itemsHeal = itemsEnergy = itemsRegLife = itemsRegEnergy = 0;
    }
};
