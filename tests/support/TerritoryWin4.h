// The player's script that wins the territory map "Amap4" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory4 {

// The army and hero a player brings here, written into a new game's save. The city's twelve castle steps
// (nine houses: 6 + 18 = 24 troops), three ships and four smithy levels make 505 splendour, the first above
// this territory's 500; the arena's trainings pay 5 splendour each on top. A player who met the knights of
// the earlier maps trained his five types up to the knights' level (half the hero's level 9: 4), which no
// training may pass. Walking Ennae and Conaill on a harder step found him Sigrun (2) and Haldor (3), made
// active on the castle's companions page; the chests of his wins gave him a level-8 piece for each slot,
// below his level; four potions is all he may hold. The tavern's 24 places are shared
// out evenly among the five types.
inline void save() {
    PlayerData::SetInt("playerLevel", 9);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("Acastel", 12);
    PlayerData::SetInt("Asmithy", 5);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Asplendor", 505 + 15 * 5);
    PlayerData::SetInt("AarmySize", 24);
    PlayerData::SetInt("AknightsLevel", 4);
    PlayerData::SetString("AkorlansLevels", "4,4,4,4,4,0,0");
    PlayerData::SetString("AkorlansWarriors", "5,5,5,5,4,0,0");
    PlayerData::SetString("companions", "0,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    PlayerData::SetInt("companion1", 2);
    PlayerData::SetInt("companion2", 3);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetString("helmet", "h,1,8,na");
    PlayerData::SetString("armor", "a,1,8,na");
    PlayerData::SetString("weapon", "w,1,8,na");
    PlayerData::SetString("shild", "s,5,8,na");
    PlayerData::SetInt("game", 4);
}

// Under the hero's own control the stick points along the camera's bearing at the moment he was taken in
// hand: the map's axes when that is the first moment.
inline std::string walk(const std::string& x, const std::string& y, const std::string& seconds) {
    return "stick " + x + " " + y + "\nwait " + seconds + "\nstick 0 0\n";
}

// One castle taken: the hero in hand for the last seconds of the march and his blows to the end.
inline std::string storm(const std::string& castle, int march, int seconds) {
    return firstmap::attackCastle(castle, march, "0.5") + "tap Canvas/Bottom/Str/ToThird\n" +
           firstmap::strike(seconds, {}) +
           "tap Canvas/Bottom/Third/ToStr\nwait 3\n";
}

// The best plan found, which does not win. The riot empties the castles to one or two defenders, and they fill
// again by about one every ten seconds: the riot, the north castle from its door side (1/9 at 110 s, no troop
// lost); the riot again, on the way to the crag castle the hero walks into his own north castle's door, takes two
// heavy troops there and goes on; the crag castle with four or five defenders left (2/9 by 250 s on every seed,
// the hero's life never below 0.79, four potions left). The east castle stands: the altar rests 80 s and lies
// 175 away, so the band comes 110 s after the riot to a garrison of ten or more and a column out of it; with all
// four potions the hero is felled (seed 1) or the band worn to 14 (seed 2) and 9 (seed 3), and the column takes
// the crag castle back (seed 1). A guard troop is as large as the army, of one tier from 3 to 10: with the
// plague the open town falls on every seed (1 to 12 troops lost, no potion), the defence town on seeds 1 and 3
// (the hero down to 0.08 and 0.27 with two potions; on seed 2 the forge's or the open town's troop fells him on
// the way), and the forge's tier 9 troop fells him within eight seconds on seed 2, two potions or not. Left to
// the band (the hero held back), the 24 troops and both companions fall to the forge's troop under the plague,
// leaving 5 of its tier 4 (seed 1), 5 of tier 9 (seed 2) and 8 of tier 10 (seed 3); the hero who comes in
// behind them draws the knights off them and falls within eight seconds. On seed 3 the hero also stands fast
// on the crag castle's door once it is his: neither the places panel nor the stick backwards moves him.
inline std::string draft() {
    namespace f = firstmap;
    std::string s = "wait 1.5\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Ok\nwait 0.5\n";
    s += f::altar(0, 60) + f::attackCastle("CastleNorth", 14) +
         "tap Canvas/Bottom/Str/ToThird\n" + walk("-0.58", "0.81", "3") + f::strike(50, {}) +
         "tap Canvas/Bottom/Third/ToStr\nwait 3\n";
    s += f::altar(0, 36) + f::attackCastle("CastleCrag", 24, "0.5") +
         "tap Canvas/Recruit/Row3/Add\nwait 0.2\ntap Canvas/Recruit/Row3/Add\nwait 0.2\n" +
         "tap Canvas/Recruit/Ready\nwait 1\n" + storm("CastleCrag", 15, 40);
    return s + "screen\n";
}

// From the map's first moment to the win panel: none wins yet (see `draft`).
inline std::string script() {
    return "";
}

}  // namespace zd::testing::territory4
