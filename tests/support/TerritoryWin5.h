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
// stops there too; the knights take the hero's half, level 10, and he draws their tiers 2 to 17. The nine
// houses make 24 troops, spread over the types; the hero wears the chests' gear of his late levels.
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
    PlayerData::SetInt("game", 4);
}

inline std::string attackCastle(const std::string& castle, int walk) {
    return "tap " + castle + "/Body\ntap Canvas/Castle/Attack\nwait " + std::to_string(walk) + "\n";
}

// The tavern's recruits of the last type, the sturdiest, in place of the fallen, after a walk of `walk` s.
inline std::string recruit(int troops, int walk) {
    std::string s = "tap Tavern\nwait 0.5\ntap Canvas/Tavern/Enter\nwait " + std::to_string(walk) + "\n";
    for (int i = 0; i < troops; ++i) s += "tap Canvas/Recruit/Row6/Add\nwait 0.2\n";
    return s + "tap Canvas/Recruit/Ready\nwait 1\n";
}

// The best plan found, which does not win: a riot before each castle or pair of castles, the north castle,
// the north-east one, the west one, the tavern's recruits and the march on the north-west castle past the
// western captain, who falls on the way. It takes those five places on every seed by about ten minutes
// (4 of 11 at the end), but each enemy castle still standing sends a column as big as the army every 4 to
// 6 minutes, and a castle of ours, which holds at most 12 defenders, falls to it: one or two are lost on the
// way on every seed, at different moments, so a fixed order of taps meets a castle it no longer holds.
// Guard troops of tiers up to 15 fall to the army for 0 to 4 troops, but the hero spends his 10 potions in a
// minute at their front; the camp's and the forge's tier 17 troops, or any troop joined by a column, wipe
// the army out.
inline std::string draft() {
    namespace f = firstmap;
    std::string s =
        "wait 1.5\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Ok\nwait 0.5\n";
    s += f::altar(0, 8) + attackCastle("CastleNorth", 55) + f::fight(18, {}, 3) + f::fight(18, {}, 3);
    s += f::altar(0, 55) + attackCastle("CastleNorthEast", 30) + "wait 30\n";
    for (int i = 0; i < 5; ++i) s += f::fight(15, {}, 3);
    s += f::altar(0, 60) + attackCastle("CastleWest", 20) + f::fight(40, {}, 3);
    s += recruit(8, 25) + attackCastle("CastleNorthWest", 30) + f::fight(50, {}, 3);
    return s + "tap Canvas/DialogueCaptainHeath/Ok\nwait 3\n" + attackCastle("CastleNorthWest", 12) +
           f::fight(60, {}, 3);
}

// From the map's first moment to the win panel: none yet, as `draft` tells.
inline std::string script() { return ""; }

}  // namespace zd::testing::territory5
