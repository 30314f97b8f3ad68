// The duel champion's equipment: invented when the scene starts from the player's level (a magic champion from
// level 9, at level 8 with one chance in four), four items of level 9 held in memory only, summed into the
// champion's own totals, the weapon's and shield's power flags set on its powers, its body, hair and beard
// shown to match; 0.2 s later the totals are added to its already levelled stats. Nothing comes from the save
// but the player's level, through the roster.
#pragma once

#include <string>

#include "combat/HeroEquipment.h"
#include "combat/ItemRolls.h"
#include "combat/ItemTotals.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class Stats;
class Powers;

class InventoryDuel : public HeroEquipment {
public:
    ItemTotals items;  // this champion's own; the hero's stay untouched
    int level = 0;     // the player's
    int levelArmor = 9;
    bool magic = false;  // a helmet and items with powers
    zd::Ref<Stats> stats;
    zd::Ref<Powers> powers;

    // The hero's equipment reads the save when it is created; the champion's draws wait for its scene start.
    void Awake() override {}
    void Start() override;
    // The start's steps with the given draws: the items, their sums and flags, the look, and the late bonuses
    // set going.
    void equip(const item::Draw& draw);

    static std::string randomPowerHA(const item::Draw& draw = item::engineDraw) { return item::randomPowerHA(draw); }
    static std::string randomPowerWS(const item::Draw& draw = item::engineDraw) { return item::randomPowerWS(draw); }
    zd::Routine addBonuses();

protected:
    ItemTotals kept() const override { return items; }
    void keep(const ItemTotals& totals) override { items = totals; }
};
