// The player's script that wins the first territory's map with a new game's army as the lessons leave it
// (six recruits, the hero at level 2 in his first equipment, four potions), from the map's first moment: the
// north castle by taps and the hero's own sword, the portal's skeletons in place of the fallen, the altar's riot
// before the west castle, the fountain between the fights and the altar's plague before the town. It spends
// no gems.
#pragma once

#include <initializer_list>
#include <string>

namespace zd::testing::firstmap {

// Blows in third person: attack held, a double strike every 4 s (it needs the rays the hits earn), a potion
// at each second of `potionsAt` and every `potionEvery` seconds (it heals only below 90 % of his life).
inline std::string strike(int seconds, std::initializer_list<int> potionsAt, int potionEvery = 0) {
    std::string s = "press Canvas/Bottom/Third/Attack\n";
    for (int t = 1; t <= seconds; ++t) {
        s += "wait 1\n";
        bool drink = potionEvery > 0 && t % potionEvery == 0;
        for (int p : potionsAt) drink = drink || p == t;
        if (drink) s += "press Canvas/Bottom/Third/Potion\nwait 0.1\nrelease Canvas/Bottom/Third/Potion\n";
        if (t % 4 == 0)
            s += "release Canvas/Bottom/Third/Attack\npress Canvas/Bottom/Third/Attack4\nwait 0.1\n"
                 "release Canvas/Bottom/Third/Attack4\npress Canvas/Bottom/Third/Attack\n";
    }
    return s + "release Canvas/Bottom/Third/Attack\n";
}

// A fight: the hero taken in hand from the map for his blows, and given back to it.
inline std::string fight(int seconds, std::initializer_list<int> potionsAt, int potionEvery = 0) {
    return "tap Canvas/Bottom/Str/ToThird\n" + strike(seconds, potionsAt, potionEvery) +
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\n";
}

// The places panel's go button, and the walk.
inline std::string travel(const std::string& place, int seconds) {
    return "tap " + place + "\nwait 0.3\ntap Canvas/PlacePanel/Travel\nwait " + std::to_string(seconds) + "\n";
}

// Standing at the altar: a power, paid with a troop.
inline std::string pray(int power) {
    return "tap Altar\nwait 0.5\ntap Canvas/AltarPanel/Power" + std::to_string(power) +
           "\ntap Canvas/AltarPanel/Pay\nwait 2\n";
}

// The walk to the altar and a power there.
inline std::string altar(int power, int walk) { return travel("Altar", walk) + pray(power); }

// In at a door of the player's (a taken castle's, the tavern's): the place tapped, `settle` s for its panel, its
// enter button and the walk in; `adds` taps on the add of a troop row, `between` s after each ("" none: taps past
// a full army or the gold only turn the count red); the ready button and `after` s. Going in heals the hero.
inline std::string recruitAt(const std::string& place, const std::string& settle, const std::string& enter, int walk,
                             int row, int adds, const std::string& between, const std::string& after) {
    std::string s = "tap " + place + "\nwait " + settle + "\ntap " + enter + "\nwait " + std::to_string(walk) + "\n";
    const std::string add = "tap Canvas/Recruit/Row" + std::to_string(row) + "/Add\n";
    for (int i = 0; i < adds; ++i) s += between.empty() ? add : add + "wait " + between + "\n";
    return s + "tap Canvas/Recruit/Ready\nwait " + after + "\n";
}

// A foe's castle tapped, its attack ordered and the march to it; `settle`, when given, waits for the castle's
// panel between the two taps.
inline std::string attackCastle(const std::string& castle, int march, const std::string& settle = "") {
    return "tap " + castle + "/Body\n" + (settle.empty() ? "" : "wait " + settle + "\n") +
           "tap Canvas/Castle/Attack\nwait " + std::to_string(march) + "\n";
}

inline std::string script() {
    std::string script =
        "wait 1.5\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Ok\n"
        "wait 0.5\n" +
        attackCastle("CastleNorth", 17) + fight(40, {2, 7, 12, 17});
    script += travel("Portal", 38) + "tap Portal\nwait 0.5\n";
    for (int i = 0; i < 4; ++i) script += "tap Canvas/PortalPanel/Summon\nwait 0.7\n";
    script += "tap Canvas/PortalPanel/Close\nwait 0.5\n";
    script += altar(0, 17);  // riot
    script += attackCastle("CastleWest", 12) + fight(60, {}, 3);
    script += travel("Fountain", 20) + "wait 10\n";
    script += altar(3, 20);  // plague
    script += travel("Fountain", 15) + "wait 5\n";
    // The last fight holds the attack to the end: the win panel takes the controls away.
    return script +
           "tap TownWest\nwait 0.3\ntap Canvas/TownPanel/Attack\nwait 21\n"
           "tap Canvas/Bottom/Str/ToThird\npress Canvas/Bottom/Third/Attack\nwait 70\n";
}

}  // namespace zd::testing::firstmap
