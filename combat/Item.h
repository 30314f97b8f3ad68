// The equipment item: an item text's four fields (kind, model, level, power) and the bonus rule that turns an
// equipped item into life, energy, attack and defence, the same in the city, on raid maps, in the duel and in
// dungeons. "void" alone is an empty slot.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "combat/ItemTotals.h"

class FighterPowers;

// An item text split at ",": kind ("h" helmet, "a" armour, "w" weapon, "s" shield), model, level, power.
using ItemFields = std::vector<std::string>;

namespace item {

// The bonus rule's constants.
inline constexpr float attackW = 20;        // weapon: attack per level factor
inline constexpr float defenseS = 10;       // shield: defence per level factor
inline constexpr float healH = 50;          // helmet: life per level factor
inline constexpr float healA = 50;          // armour: life per level factor
inline constexpr float bonusHeal = 20;      // power "life": further life per level factor
inline constexpr float bonusEnergy = 4;     // power "energy": flat
inline constexpr float bonusHealReg = 1;    // power "lifeReg": flat
inline constexpr float bonusEnergyReg = 1;  // power "energyReg": flat
inline constexpr float bonusAttack = 5;     // power "attack": attack per level factor
inline constexpr float bonusDefense = 5;    // power "defense": defence per level factor
inline constexpr float priceS = 200;        // gold for selling any item

inline constexpr std::string_view kVoid = "void";
inline constexpr std::string_view kNone = "na";  // the power field of an item without one

// The 17 combat powers a weapon or shield can carry, each a flag of the same name on the fighter's powers.
inline constexpr std::array<std::string_view, 17> combatPowers = {
    "ferocity", "triumph",   "soulsA",      "soulsD",         "penetration", "obstinacy",
    "mortal",   "lethal",    "reflection",  "specialDefense", "immunity",    "triple",
    "doble",    "vampirism", "restoration", "specialAttack",  "fury"};

// Split at every ","; "void" gives the one field "void", "" one empty field.
ItemFields split(std::string_view text);
// An equipped item as saved under its key ("helmet", "armor", "weapon", "shild"), split. A save that has no
// such text yet (no game made) wears nothing there: "void".
ItemFields readEquipped(const std::string& key);
// The text an equipped item is stored as: its first four fields joined, or "void" for an empty slot.
std::string rebuild(const ItemFields& item);
// An empty slot: its first field is "void" (or it has none).
bool isVoid(const ItemFields& item);
// The first field, "" when there is none.
std::string_view kind(const ItemFields& item);
// The second field as written, "" when there is none: models are compared as text.
std::string_view model(const ItemFields& item);
// The item's level factor f = level / 10 + 1 in floating point. A missing or unreadable level throws.
float levelFactor(const ItemFields& item);

// Whether the model is one its kind has: helmets "1" to "6", armour, weapons and shields "1" to "13" (as text).
bool knownModel(const ItemFields& item);

// A helmet's or an armour's bonuses ("h" or "a"; any other kind, or a model it does not have, adds nothing):
// base life, then at most one bonus by its power; a combat power name gives nothing more.
void addHelmetOrArmour(ItemTotals& totals, const ItemFields& item);
// A weapon's attack ("w") or a shield's defence ("s"); any other kind or an unknown model adds nothing, the
// power no bonus.
void addWeaponOrShield(ItemTotals& totals, const ItemFields& item);

// One of the 17 combat power names.
bool isCombatPower(std::string_view name);
// Sets the flag of that name; "na" and any other name do nothing (false). Flags are never cleared.
bool setPower(FighterPowers& powers, std::string_view name);

}  // namespace item
