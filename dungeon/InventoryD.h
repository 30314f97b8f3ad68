// The dungeon hero's equipment. The dungeon's own ItemTotals live here, apart from the raid's: what the
// equipped items add to the hero, summed when the equipment is created and read when the hero's StatsD starts.
#pragma once

#include "combat/Fighter.h"
#include "platform/Component.h"

class InventoryD : public zd::Behaviour {
public:
    static inline float itemsDamage = 0;
    static inline float itemsDefense = 0;
    static inline float itemsHeal = 0;
    static inline float itemsEnergy = 0;
    static inline float itemsRegLife = 0;
    static inline float itemsRegEnergy = 0;

    static ItemTotals totals() {
        return {itemsDamage, itemsDefense, itemsHeal, itemsEnergy, itemsRegLife, itemsRegEnergy};
    }
    static void resetStatics() {
        itemsDamage = itemsDefense = itemsHeal = itemsEnergy = itemsRegLife = itemsRegEnergy = 0;
    }
};
