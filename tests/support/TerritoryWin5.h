// The player's script that wins the territory map "Amap5" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory5 {

// The army of a city at Corca's 800 splendour: the twelve castle steps (315), two ships bought to the port's
// three (100), the smithy's six levels that open all seven types (60), the temple from the 6 levels it opens
// with up to the hero's 20 (140) and 37 arena trainings (185). Wins stop the hero at level 20, so the temple
// stops there too; the knights take the hero's half, level 10, and he draws their tiers 3 to 18. The nine
// houses make 24 troops, spread over the types; the hero wears the chests' gear of his late levels. The
// earlier maps' finds made companions 2 to 5 his (this map's own, 3, is found already); the castle's page takes
// the two strongest along, 5 and 3.
inline void save() {
    PlayerData::SetInt("playerLevel", 20);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("potions", 10);
    PlayerData::SetString("helmet", "h,3,18,life");
    PlayerData::SetString("armor", "a,6,18,defense");
    PlayerData::SetString("weapon", "w,7,19,na");
    PlayerData::SetString("shild", "s,6,18,na");
    PlayerData::SetFloat("Asplendor", 800);
    PlayerData::SetInt("Acastel", 12);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Asmithy", 7);
    PlayerData::SetInt("Adungeon", 20);
    PlayerData::SetInt("Aport", 3);
    PlayerData::SetInt("Aships", 3);
    PlayerData::SetInt("AknightsLevel", 10);
    PlayerData::SetString("AkorlansLevels", "8,6,6,6,6,6,6");
    PlayerData::SetString("AkorlansWarriors", "4,4,4,3,3,3,3");
    PlayerData::SetInt("AarmySize", 24);
    PlayerData::SetString("Aburning", "1,2,3,4");
    PlayerData::SetString("companions", "0,0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    PlayerData::SetInt("companion1", 5);
    PlayerData::SetInt("companion2", 3);
    PlayerData::SetInt("game", 4);
}

inline std::string attackTown(const std::string& town, int walk) {
    return "tap " + town + "\nwait 0.3\ntap Canvas/TownPanel/Attack\nwait " + std::to_string(walk) + "\n";
}

// Into one of our castles after a walk of `walk` s, and out with recruits of the last type, the sturdiest, in
// place of the fallen (the panel adds none past the army's size).
inline std::string recruit(const std::string& castle, int troops, int walk) {
    return firstmap::recruitAt(castle + "/Body", "0.3", "Canvas/Castle/Enter", walk, 6, troops, "0.2", "1");
}

inline std::string lastWords(const std::string& captain, int pages) {
    std::string s;
    for (int i = 1; i < pages; ++i) s += "tap Canvas/Dialogue" + captain + "/Next\nwait 0.3\n";
    return s + "tap Canvas/Dialogue" + captain + "/Ok\nwait 0.5\n";
}

// The four castles first, before the enemy's first column: a riot, the west and east ones, a second riot, the
// north-east and north-west ones (a step back out of the north-west garrison clears the way south). Then the
// plague for the rest of the map and the fountain. The fountain's ways to the forge and the market pass the
// captains and the camp; the towns are come at from behind, past their guards, so the troops meet them before
// the hero does, and the market from the forge's side. Between the fights the north castles refill the army
// with recruits bought with the raid's gold, and the hero keeps his potions for the towns' tier 15 to 17
// guards. About 20 minutes.
inline std::string script() {
    namespace f = firstmap;
    std::string s =
        "wait 1.5\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Ok\nwait 0.5\n";
    s += f::altar(0, 10) + f::attackCastle("CastleWest", 10) + f::fight(24, {}) + f::attackCastle("CastleEast", 22) +
         f::fight(30, {});
    s += f::altar(0, 12) + f::attackCastle("CastleNorthEast", 18) + f::fight(30, {}) +
         f::attackCastle("CastleNorthWest", 22) + f::fight(40, {});
    s += "wait 8\ntap Canvas/Bottom/Str/ToThird\nstick 0 -1\nwait 3\nstick 0 0\ntap Canvas/Bottom/Third/ToStr\n"
         "wait 0.5\n";
    s += f::altar(3, 24) + f::travel("Fountain", 24) + "wait 5\n";
    s += f::travel("Forge", 8) + f::fight(20, {}, 5) + lastWords("CaptainFen", 2);
    s += recruit("CastleNorthWest", 8, 16) + f::travel("Fountain", 18) + "wait 5\n";
    s += f::travel("Forge", 18) + f::fight(50, {}, 5);  // the camp
    s += recruit("CastleNorthWest", 24, 22) + f::travel("Fountain", 18) + "wait 5\n";
    s += f::travel("Forge", 32) + f::fight(45, {}, 5);
    s += recruit("CastleNorthWest", 24, 30);
    s += f::travel("Forge", 30) + attackTown("TownGold", 14) + f::fight(80, {}, 7);
    // The town's houses stand between it and the castle: out by the forge.
    s += f::travel("Forge", 16) + f::travel("Fountain", 32) + recruit("CastleNorthWest", 24, 18) +
         f::travel("Fountain", 18) + "wait 10\n";
    s += f::travel("Market", 8) + f::fight(20, {}, 5) + lastWords("CaptainHeath", 1);
    s += recruit("CastleNorthEast", 24, 20) + f::travel("Fountain", 18) + "wait 10\n";
    s += f::travel("Forge", 32) + f::travel("Market", 44) + f::fight(60, {}, 4);
    s += recruit("CastleNorthEast", 24, 32) + f::travel("Market", 30) + "screen\n";
    // The last fight holds the attack to the end: the win panel takes the controls away.
    return s + attackTown("TownGuard", 14) + "tap Canvas/Bottom/Str/ToThird\n" + f::strike(25, {3}) +
           "press Canvas/Bottom/Third/Attack\nwait 100\n";
}

}  // namespace zd::testing::territory5
