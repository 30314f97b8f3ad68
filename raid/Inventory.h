// The hero's equipment on raid maps, in the duel and in the raid tutorials: the field hero's equipment pass
// when created, summed into the raid's ItemTotals and flagging the hero's Powers. The ItemTotals are read
// when the hero's Stats starts and by the win panels; they keep their values past the scene until the next
// equipment is created.
#pragma once

#include "combat/HeroEquipment.h"

class Inventory : public HeroEquipment {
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
    // No item on the hero: the totals back to 0.
    static void resetStatics() {
        itemsDamage = itemsDefense = itemsHeal = itemsEnergy = itemsRegLife = itemsRegEnergy = 0;
    }

protected:
    ItemTotals kept() const override { return totals(); }
    void keep(const ItemTotals& t) override;
};
