// The equipment's one pass at creation: the save read, the totals summed, the flags set, the body shown.
#include "combat/HeroEquipment.h"

#include <algorithm>

#include "combat/Fighter.h"
#include "combat/FighterPowers.h"
#include "core/PlayerData.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Turns the saved equipment into bonuses, power flags and visible parts in a single pass run by
// Awake. The totals go through kept and keep, because they live in the family's class and not
// here. Showing the parts comes last and only reads what the earlier steps loaded.
ZD_REGISTER(HeroEquipment) {
    ZD_BASE(HeroBody);
    ZD_FIELD(head);
    ZD_FIELD(eyebrows);
    ZD_FIELD(hairs);
    ZD_FIELD(beards);
#define ZD_EQUIPMENT_PART(name) ZD_FIELD(name);
    ZD_WEAPON_PARTS(ZD_EQUIPMENT_PART)
    ZD_SHIELD_PARTS(ZD_EQUIPMENT_PART)
#undef ZD_EQUIPMENT_PART
}

namespace {

// A style below 0, or absent, is style 0.
int style(const std::string& key) {
    return std::max(0, PlayerData::GetInt(key));
}

void show(GameObject* part) {
    if (part) part->SetActive(true);
}

}  // namespace

void HeroEquipment::Awake() {
    playerStats = gameObject()->GetComponent<Fighter>();
    playerPowers = gameObject()->GetComponent<FighterPowers>();
    helmetB = PlayerData::GetBool("helmet") == 1;
    helmet = item::readEquipped("helmet");
    armor = item::readEquipped("armor");
    weapon = item::readEquipped("weapon");
    shild = item::readEquipped("shild");
    afterItems();
    hairInt = style("hair");
    beardInt = style("beard");
    // The totals are statics and outlive this component, so without zeroing them a second creation
    // would add the same items again.
    keep({});
    for (const ItemFields* worn : {&helmet, &armor})
        if (!item::isVoid(*worn)) activeBounsHA(*worn);
    for (const ItemFields* held : {&weapon, &shild})
        if (!item::isVoid(*held)) {
            // Entry 3 of a weapon or a shield names its power; helmets and armours go through the
            // other loop and set no flag.
            activePowers(held->at(3));
            activeBounsWS(*held);
        }
    // A style out of range throws in here, and by now the totals and the flags are already in
    // place.
    enableDesign();
}

void HeroEquipment::activeBounsHA(const ItemFields& worn) {
    // Reads the totals, adds one item and writes them back, so successive items accumulate.
    ItemTotals totals = kept();
    item::addHelmetOrArmour(totals, worn);
    keep(totals);
}

void HeroEquipment::activeBounsWS(const ItemFields& held) {
    ItemTotals totals = kept();
    item::addWeaponOrShield(totals, held);
    keep(totals);
}

void HeroEquipment::activePowers(const std::string& power) {
    if (playerPowers) item::setPower(*playerPowers, power);
}

void HeroEquipment::enableDesign() {
    const item::HeadLook look = item::headLook(helmet, helmetB);
    if (look.head) {
        show(head);
        show(eyebrows);
    }
    // A style past the last one is a damaged save: it ends the pass.
    if (look.hair) show(hairs.at(std::size_t(hairInt)));
    if (look.beard) show(beards.at(std::size_t(beardInt)));
    // The names select the parts, and one without an object gives null, which show ignores.
    for (const std::string& name : look.parts) show(part(name));
    for (const std::string& name : item::bodyParts(armor)) show(part(name));
    show(part(item::weaponPart(weapon)));
    show(part(item::shieldPart(shild)));
}

GameObject* HeroEquipment::part(std::string_view name) const {
    // Built on the first call and shared by all instances. The body's tables are searched first,
    // then this one for the weapon and the shield.
    static const PartTable<HeroEquipment> hands = {
#define ZD_EQUIPMENT_PART(name) {#name, &HeroEquipment::name},
        ZD_WEAPON_PARTS(ZD_EQUIPMENT_PART) ZD_SHIELD_PARTS(ZD_EQUIPMENT_PART)
#undef ZD_EQUIPMENT_PART
    };
    for (const PartTable<HeroBody>* table : {&helmetParts(), &armourParts()})
        if (GameObject* go = findPart(*this, *table, name)) return go;
    return findPart(*this, hands, name);
}
