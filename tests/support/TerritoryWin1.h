// The player's script that wins the territory map "Amap1" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
//
// The army: the city's first three construction steps (smithy 2000, a house 2500, arena 3000 gold) give
// 20 + 25 + 30 = 75 splendour, past the 60 that opens this territory, so nothing is left for training: 8
// recruits of type 1 at level 1 (the house adds 2 to the tutorial's 6), and the knights' level stays at the
// new game's 1, since only the arena's training raises it. Seven wins on the first map at 140 experience each
// take the hero from level 2 (60 experience) to level 5 with 140 over (level L needs 100 L), so the guards
// are knights of tiers 1 to 6 and the castles' of 3 to 6. Seven wins give seven chests of items below the
// hero's level at each win; he wears the usual best of them, an armour, a sword and a shield of level 3, and
// carries the four potions the city's market sells.
//
// The plan: the altar's plague first, which halves the life of every fighter but the hero, those who come out
// later too. Then the castles, the hardest fights, while the potions last and before the second one's columns
// can take the first back: the lake castle, entered to heal and fill the army, the ridge castle, the forge
// north of it and the ridge castle again to heal, then the town, the tavern to heal and recruit, and the
// market last. Each fight is fought in the hero's hands with short spells on the map between, where he turns
// to a foe behind him on his own; potions are pressed where a fight is at its worst (one pressed with none
// left does nothing).
#pragma once

#include <initializer_list>
#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory1 {

// The army and hero a player brings here, written into a new game's save.
inline void save() {
    PlayerData::SetInt("game", 4);
    PlayerData::SetInt("playerLevel", 5);
    PlayerData::SetFloat("exp", 140);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetString("armor", "a,2,3,na");
    PlayerData::SetString("weapon", "w,2,3,na");
    PlayerData::SetString("shild", "s,5,3,na");
    PlayerData::SetInt("Acastel", 3);
    PlayerData::SetInt("Asmithy", 1);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetFloat("Asplendor", 75);
    PlayerData::SetInt("AarmySize", 8);
    PlayerData::SetString("AkorlansLevels", "1,0,0,0,0,0,0");
    PlayerData::SetString("AkorlansWarriors", "8,0,0,0,0,0,0");
    PlayerData::SetInt("AknightsLevel", 1);
}

// Into one of the player's castles or the tavern by its panel (`panel`), the army filled (taps past a full
// army or the gold only turn the count red) and out again; going in heals the hero.
inline std::string recruit(const std::string& place, const std::string& panel, int walk) {
    return firstmap::recruitAt(place, "0.3", "Canvas/" + panel + "/Enter", walk, 0, 8, "", "3");
}

// A foe's castle attacked, the walk up to its sortie and the first fight.
inline std::string storm(const std::string& castle, int walk, int seconds, std::initializer_list<int> potionsAt) {
    return firstmap::attackCastle(castle, walk) + firstmap::fight(seconds, potionsAt);
}

// From the map's first moment to the win panel.
inline std::string script() {
    using firstmap::fight;
    using firstmap::travel;
    std::string s =
        "wait 1.5\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Ok\n"
        "wait 0.5\n" +
        firstmap::altar(3, 36);  // plague
    s += storm("CastleLake", 28, 50, {}) + recruit("CastleLake/Body", "Castle", 8);
    s += storm("CastleRidge", 19, 45, {12, 42}) + "wait 5\n" + fight(25, {});
    s += "wait 8\n" + recruit("CastleRidge/Body", "Castle", 6);
    s += travel("Forge", 14) + fight(40, {8}) + recruit("CastleRidge/Body", "Castle", 20);
    s += "tap TownMill\nwait 0.3\ntap Canvas/TownPanel/Attack\nwait 10\n" + fight(30, {6, 20}) + "wait 4\n" +
         fight(20, {8}) + "wait 4\n" + fight(15, {});
    s += recruit("Tavern", "Tavern", 14);
    // The last fight holds the attack to the end: the win panel takes the controls away.
    return s + travel("Market", 16) +
           "tap Canvas/Bottom/Str/ToThird\npress Canvas/Bottom/Third/Attack\nwait 8\n"
           "press Canvas/Bottom/Third/Potion\nwait 0.1\nrelease Canvas/Bottom/Third/Potion\nwait 70\n";
}

}  // namespace zd::testing::territory1
