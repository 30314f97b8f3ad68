// What the hero's equipment component does in every scene family that fights: once, when it is created, it
// reads the four equipped items, the hair and beard styles and the helmet setting from the save, sums the
// items' bonuses into its family's ItemTotals, sets the weapon's and the shield's power flags, and shows the
// parts of the hero's modular body that the items and the styles select. The family's class keeps the
// totals as its statics and may read more in between (the dungeon's reads the bag).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "combat/HeroBody.h"
#include "combat/Item.h"
#include "combat/ItemLook.h"
#include "combat/ItemTotals.h"
#include "platform/Object.h"

namespace zd {
class GameObject;
}

class Fighter;
class FighterPowers;

class HeroEquipment : public HeroBody {
public:
    // The bonus rule's constants, under the names the equipment gives them.
    static constexpr float attackW = item::attackW;
    static constexpr float defenseS = item::defenseS;
    static constexpr float healH = item::healH;
    static constexpr float healA = item::healA;
    static constexpr float bonusHeal = item::bonusHeal;
    static constexpr float bonusEnergy = item::bonusEnergy;
    static constexpr float bonusHealReg = item::bonusHealReg;
    static constexpr float bonusEnergyReg = item::bonusEnergyReg;
    static constexpr float bonusAttack = item::bonusAttack;
    static constexpr float bonusDefense = item::bonusDefense;

    bool helmetB = false;  // the helmet is shown
    ItemFields helmet = ItemFields(4), armor = ItemFields(4), weapon = ItemFields(4), shild = ItemFields(4);
    zd::Ref<Fighter> playerStats;
    zd::Ref<FighterPowers> playerPowers;
    int hairInt = 0, beardInt = 0;
    zd::Ref<zd::GameObject> head, eyebrows;
    std::vector<zd::Ref<zd::GameObject>> hairs = std::vector<zd::Ref<zd::GameObject>>(item::kStyles);
    std::vector<zd::Ref<zd::GameObject>> beards = std::vector<zd::Ref<zd::GameObject>>(item::kStyles);
    // The helmet and armour parts are the body's; the hands' are the equipment's own.
#define ZD_EQUIPMENT_PART(name) zd::Ref<zd::GameObject> name;
    ZD_WEAPON_PARTS(ZD_EQUIPMENT_PART)
    ZD_SHIELD_PARTS(ZD_EQUIPMENT_PART)
#undef ZD_EQUIPMENT_PART

    void Awake() override;

    // A helmet's or an armour's bonuses into the totals.
    void activeBounsHA(const ItemFields& item);
    // A weapon's damage or a shield's defence into the totals.
    void activeBounsWS(const ItemFields& item);
    // The combat power flag of that name on the hero; "na" and other names do nothing.
    void activePowers(const std::string& power);
    // Shows the head, the body, the weapon and the shield; never hides a part.
    void enableDesign();

    // The part object of that name; none for a name that is no part, or a part the scene left unset.
    zd::GameObject* part(std::string_view name) const;

protected:
    // The family's totals, which this component zeroes and sums.
    virtual ItemTotals kept() const = 0;
    virtual void keep(const ItemTotals& totals) = 0;
    // Between reading the four items and reading the styles.
    virtual void afterItems() {}
    // A family's `keep`: the totals into its six statics.
    template <class Family>
    static void store(const ItemTotals& t) {
        Family::itemsDamage = t.itemsDamage;
        Family::itemsDefense = t.itemsDefense;
        Family::itemsHeal = t.itemsHeal;
        Family::itemsEnergy = t.itemsEnergy;
        Family::itemsRegLife = t.itemsRegLife;
        Family::itemsRegEnergy = t.itemsRegEnergy;
    }
};
