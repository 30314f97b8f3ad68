// The combat power flags a fighter carries, by name in their declaration order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "combat/FighterPowers.h"

namespace zd::testing {

// Pairs the flags of a FighterPowers with their names in a fixed table, then gathers the names of
// those that are set. A test can so compare a whole set of powers as one list of strings, and a
// mismatch shows names instead of bare booleans. The table is written by hand, so a flag added to
// the struct stays unseen until it has a row here.
inline std::vector<std::string> flagsSet(const FighterPowers& p) {
    const std::pair<const char*, bool> all[] = {{"ferocity", p.ferocity},
                                                {"triumph", p.triumph},
                                                {"soulsA", p.soulsA},
                                                {"soulsD", p.soulsD},
                                                {"penetration", p.penetration},
                                                {"obstinacy", p.obstinacy},
                                                {"mortal", p.mortal},
                                                {"lethal", p.lethal},
                                                {"reflection", p.reflection},
                                                {"specialDefense", p.specialDefense},
                                                {"immunity", p.immunity},
                                                {"triple", p.triple},
                                                {"doble", p.doble},
                                                {"vampirism", p.vampirism},
                                                {"restoration", p.restoration},
                                                {"specialAttack", p.specialAttack},
                                                {"fury", p.fury}};
    std::vector<std::string> on;
    // The result keeps the table's order, not the order of setting: with only fury and ferocity
    // on, it is "ferocity", "fury".
    for (const auto& [name, set] : all)
        if (set) on.push_back(name);
    return on;
}

}  // namespace zd::testing
