// The power rolls of magic items.
#include "combat/ItemRolls.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Engine.h"

namespace item {

namespace {

// The position is the draw's number less one, so reordering the table changes what a given draw
// yields.
constexpr std::array<std::string_view, 6> kBonuses = {"life", "energy", "attack", "defense", "lifeReg", "energyReg"};
// A list of its own, not derived from `combatPowers`: a change there has to be repeated here by
// hand.
constexpr std::array<std::string_view, 16> kRolledPowers = {
    "ferocity",   "triumph",        "soulsA", "soulsD", "penetration", "obstinacy",   "mortal",        "lethal",
    "reflection", "specialDefense", "triple", "doble",  "vampirism",   "restoration", "specialAttack", "fury"};

template <std::size_t N>
std::string roll(const std::array<std::string_view, N>& table, const Draw& draw) {
    // Draws count from 1, the table from 0. `at` checks the index, so a draw outside 1 to N throws
    // instead of reading past the table; 0 wraps to a huge index and throws too.
    return std::string(table.at(std::size_t(draw(1, int(N)) - 1)));
}

}  // namespace

int engineDraw(int a, int b) {
    return zd::Random::Range(a, b);
}

std::string randomPowerHA(const Draw& draw) {
    // A draw of 3 reads index 2, "attack".
    return roll(kBonuses, draw);
}

std::string randomPowerWS(const Draw& draw) {
    // A draw of 11 reads index 10, "triple", the place `immunity` holds in the full list.
    return roll(kRolledPowers, draw);
}

}  // namespace item
