// The player's script that wins the territory map "Amap4" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory4 {

// The army and hero a player brings here, written into a new game's save: the city's twelve castle steps
// (nine houses: 6 + 18 = 24 troops), three ships and four smithy levels (types 1 to 5 at level 1, none
// trained: training pays splendour too, and the count of 505 holds none) make 505 splendour, the first above
// this territory's 500; the hero about level 9 in his first equipment, so the knights come of tiers 2 to 9
// and the arena, once opened, left their level at half his (4). The tavern's 24 places are shared out
// evenly among the five types.
inline void save() {
    PlayerData::SetInt("playerLevel", 9);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("Acastel", 12);
    PlayerData::SetInt("Asmithy", 5);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Asplendor", 505);
    PlayerData::SetInt("AarmySize", 24);
    PlayerData::SetInt("AknightsLevel", 4);
    PlayerData::SetString("AkorlansLevels", "1,1,1,1,1,0,0");
    PlayerData::SetString("AkorlansWarriors", "5,5,5,5,4,0,0");
    PlayerData::SetInt("game", 4);
}

// Under the hero's own control the stick points along the camera's bearing at the moment he was taken in
// hand: the map's axes when that is the first moment.
inline std::string walk(const std::string& x, const std::string& y, const std::string& seconds) {
    return "stick " + x + " " + y + "\nwait " + seconds + "\nstick 0 0\n";
}

// Standing in the altar: a power, paid with a troop.
inline std::string pray(int power) {
    return "tap Altar\nwait 0.5\ntap Canvas/AltarPanel/Power" + std::to_string(power) +
           "\ntap Canvas/AltarPanel/Pay\nwait 2\n";
}

// The best plan found, which does not win: the moor's captain by the whole band (1/9), the west edge to the
// altar clear of the town's and the forge's guards, the riot and the north castle (2/9 on every seed), the riot
// again and along the north edge, clear of the north castle's door, to the crag castle, which stands: on seed 1
// its tier 8 column sets out as the hero comes and fells him, on seeds 2 and 3 the east castle's sortie (tiers
// 3 and 9) wears the band down to 12 and 6. A guard troop is as large as the army (24), at the knights' level 4
// against troops at level 1: left to the band alone the defence town's troop takes 18 troops for 5 of its
// tier 4 knights (seed 1), the whole band for 2 of tier 7 (seed 2) and for 1 of tier 9 (seed 3); the hero who
// joins falls within five seconds, potions or not. So the towns, the forge and the camp stand.
inline std::string draft() {
    namespace f = firstmap;
    std::string s =
        "wait 1.5\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Next\ntap Canvas/Dialogue/Ok\nwait 0.5\n";
    s += "tap Canvas/Bottom/Str/ToThird\n" + walk("0.962", "0.275", "16") + f::strike(16, {}) +
         "tap Canvas/DialogueCaptainMoor/Next\nwait 0.3\ntap Canvas/DialogueCaptainMoor/Ok\n";
    s += walk("-1", "0", "17") + walk("0", "1", "36") + walk("0.7", "0.7", "1.2") +
         "tap Canvas/Bottom/Third/ToStr\nwait 0.5\n" + pray(0);
    s += "tap CastleNorth/Body\ntap Canvas/Castle/Attack\nwait 14\ntap Canvas/Bottom/Str/ToThird\n" +
         walk("-0.58", "0.81", "3") + f::strike(70, {}) + "tap Canvas/Bottom/Third/ToStr\nwait 10\n";
    // From the altar the hero faces west: north, then east.
    s += f::travel("Altar", 22) + pray(0) + "tap Canvas/Bottom/Str/ToThird\n" + walk("0.988", "0.156", "2") +
         walk("0.156", "-0.988", "42") + f::strike(70, {10, 25, 40, 55});
    return s + "tap Canvas/Bottom/Third/ToStr\nwait 10\nscreen\n";
}

// From the map's first moment to the win panel: none wins yet (see `draft`).
inline std::string script() { return ""; }

}  // namespace zd::testing::territory4
