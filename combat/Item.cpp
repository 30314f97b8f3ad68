// The item text and the bonus rule.
#include "combat/Item.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "combat/FighterPowers.h"
#include "core/PlayerData.h"

namespace item {

ItemFields split(std::string_view text) {
    ItemFields fields;
    std::size_t from = 0;
    // Leaves only when no further comma is found, after storing the last piece, so the result has
    // at least one field: "h,3,2,life" gives four, and "a," gives "a" and an empty one.
    for (;;) {
        const std::size_t comma = text.find(',', from);
        fields.emplace_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) return fields;
        from = comma + 1;
    }
}

ItemFields readEquipped(const std::string& key) {
    // Only an absent value falls back to "void"; an empty text would be split into one empty
    // field, which `isVoid` does not take for an empty slot.
    return split(PlayerData::GetString(key).value_or(std::string(kVoid)));
}

std::string rebuild(const ItemFields& item) {
    // Must come before the joining: a void item has a single field, and `at(1)` would throw on it.
    // Other items need four fields or more, and those past the fourth are dropped.
    if (isVoid(item)) return std::string(kVoid);
    std::string text = item.at(0);
    for (std::size_t i = 1; i < 4; ++i) text += "," + item.at(i);
    return text;
}

bool isVoid(const ItemFields& item) {
    return item.empty() || item[0] == kVoid;
}

std::string_view kind(const ItemFields& item) {
    return item.empty() ? std::string_view() : std::string_view(item[0]);
}

std::string_view model(const ItemFields& item) {
    return item.size() < 2 ? std::string_view() : std::string_view(item[1]);
}

float levelFactor(const ItemFields& item) {
    const std::string& text = item.at(2);
    int level = 0;
    // from_chars skips no spaces and takes no plus sign, and stops at the first character that is
    // no digit; comparing `end` with the text's end therefore also rejects "3x" and "3.5".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("an item level that is no whole number: \"" + text + "\"");
    // The cast comes before the division, so level 3 gives 1.3 and not 1.
    return float(level) / 10 + 1;
}

bool knownModel(const ItemFields& item) {
    const std::string_view k = kind(item);
    // Any other kind, "void" included, gets 0, so the loop below does not run and the model counts
    // as unknown.
    const int last = k == "h" ? 6 : k == "a" || k == "w" || k == "s" ? 13 : 0;
    for (int m = 1; m <= last; ++m)
        if (model(item) == std::to_string(m)) return true;
    return false;
}

void addHelmetOrArmour(ItemTotals& totals, const ItemFields& item) {
    const std::string_view k = kind(item);
    // Turned away before the level and power are read, so a void slot, with its one field, never
    // reaches the `at` calls that would throw.
    if ((k != "h" && k != "a") || !knownModel(item)) return;
    const float base = k == "h" ? healH : healA;
    const float f = levelFactor(item);
    const std::string& power = item.at(3);
    // The life bonus joins the base before scaling: "h,2,3,life" has f = 1.3 and adds (50 + 20) *
    // 1.3 = 91.
    if (power == "life") {
        totals.itemsHeal += (base + bonusHeal) * f;
        return;
    }
    totals.itemsHeal += base * f;
    // Only attack and defence grow with the level; energy and both regenerations are flat.
    // "a,2,3,attack" adds 50 * 1.3 = 65 life and 5 * 1.3 = 6.5 damage. A name not listed, such as
    // "na", leaves just the base life.
    if (power == "energy")
        totals.itemsEnergy += bonusEnergy;
    else if (power == "lifeReg")
        totals.itemsRegLife += bonusHealReg;
    else if (power == "energyReg")
        totals.itemsRegEnergy += bonusEnergyReg;
    else if (power == "attack")
        totals.itemsDamage += bonusAttack * f;
    else if (power == "defense")
        totals.itemsDefense += bonusDefense * f;
}

void addWeaponOrShield(ItemTotals& totals, const ItemFields& item) {
    const std::string_view k = kind(item);
    // A helmet or armour with a known model passes this check but matches neither branch below.
    // The level is read only inside a matching branch; a weapon of level 5 adds 20 * 1.5 = 30.
    if (!knownModel(item)) return;
    if (k == "w")
        totals.itemsDamage += attackW * levelFactor(item);
    else if (k == "s")
        totals.itemsDefense += defenseS * levelFactor(item);
}

bool isCombatPower(std::string_view name) {
    return std::find(combatPowers.begin(), combatPowers.end(), name) != combatPowers.end();
}

bool setPower(FighterPowers& powers, std::string_view name) {
    // Pointers to the flags, matched to `combatPowers` by index: "triumph" is at 1 in both. A
    // power added or moved in one list must be added or moved at the same place in the other.
    bool FighterPowers::*const flags[] = {
        &FighterPowers::ferocity,       &FighterPowers::triumph,     &FighterPowers::soulsA,
        &FighterPowers::soulsD,         &FighterPowers::penetration, &FighterPowers::obstinacy,
        &FighterPowers::mortal,         &FighterPowers::lethal,      &FighterPowers::reflection,
        &FighterPowers::specialDefense, &FighterPowers::immunity,    &FighterPowers::triple,
        &FighterPowers::doble,          &FighterPowers::vampirism,   &FighterPowers::restoration,
        &FighterPowers::specialAttack,  &FighterPowers::fury};
    // Catches a differing length only; two entries swapped in one list would still compile and set
    // the wrong flag.
    static_assert(std::size(flags) == combatPowers.size());
    for (std::size_t i = 0; i < combatPowers.size(); ++i)
        if (combatPowers[i] == name) {
            powers.*flags[i] = true;
            return true;
        }
    return false;
}

}  // namespace item
