// The dungeon hero's equipment: the field hero's equipment pass, summed into the dungeon's own ItemTotals,
// apart from the raid's, and flagging the hero's PowersD. It also reads the bag, which it keeps unused. The
// hero's StatsD adds the totals when it starts, and the win panel shows them.
#pragma once

#include <vector>

#include "combat/HeroEquipment.h"
#include "core/PlayerData.h"
#include "platform/Object.h"
#include "platform/Render.h"

class InventoryD : public HeroEquipment {
public:
    static inline zd::Ref<InventoryD> invt;  // the scene's
    static inline float itemsDamage = 0;
    static inline float itemsDefense = 0;
    static inline float itemsHeal = 0;
    static inline float itemsEnergy = 0;
    static inline float itemsRegLife = 0;
    static inline float itemsRegEnergy = 0;
    static inline int numberAux = 0;

    std::vector<zd::Ref<zd::GameObject>> slotsB = std::vector<zd::Ref<zd::GameObject>>(16);
    PlayerData::Slots slots = PlayerData::Slots(16);
    zd::Ref<zd::Sprite> soltVoid, solt;

    void Start() override;

    static ItemTotals totals() {
        return {itemsDamage, itemsDefense, itemsHeal, itemsEnergy, itemsRegLife, itemsRegEnergy};
    }
    static void resetStatics() {
        invt = nullptr;
        itemsDamage = itemsDefense = itemsHeal = itemsEnergy = itemsRegLife = itemsRegEnergy = 0;
        numberAux = 0;
    }

protected:
    ItemTotals kept() const override { return totals(); }
    void keep(const ItemTotals& t) override;
    void afterItems() override;
};
