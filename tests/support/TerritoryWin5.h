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

// The tavern's recruits of the last type, the sturdiest, in place of the fallen.
inline std::string recruit(int troops) {
    std::string s = "tap Tavern\nwait 0.5\ntap Canvas/Tavern/Enter\nwait 20\n";
    for (int i = 0; i < troops; ++i) s += "tap Canvas/Recruit/Row6/Add\nwait 0.2\n";
    return s + "tap Canvas/Recruit/Ready\nwait 1\n";
}

// The best plan found, which does not win: the riot before the west castle, the tavern's recruits, a second
// riot and the march on the north-west castle, which meets the western captain on its way. It takes the west
// castle and the captain on seeds 1 and 2 and the captain alone on seed 3 (2 or 1 of 11 places). The one or
// two knights a riot leaves in a castle, with its fire tower, cost the army a quarter of its troops, or all of
// them (two Knight12 on seed 3); a guard troop of 24 knights outlasts the whole army with the hero, his
// potions and the plague: the defence town's Knight4 troop falls on seed 1 with the army's last troop, its
// Knight9 troop on seed 2 loses 11 knights and its Knight17 troop on seed 3 two.
inline std::string draft() {
    namespace f = firstmap;
    std::string s =
        "wait 1.5\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Ok\nwait 0.5\n";
    s += f::altar(0, 8) + attackCastle("CastleWest", 20) + f::fight(40, {}, 3);
    s += "wait 14\n" + f::altar(0, 26) + recruit(8) + attackCastle("CastleNorthWest", 25) + f::fight(50, {}, 3);
    return s + "tap Canvas/DialogueCaptainHeath/Ok\nwait 8\n";
}

// From the map's first moment to the win panel: none yet, as `draft` tells.
inline std::string script() { return ""; }

}  // namespace zd::testing::territory5
