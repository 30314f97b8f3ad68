// The player's script that wins the territory map "Amap3" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory3 {

// The army and hero a player brings here, written into a new game's save. Ten castle steps (the smithy, the
// arena, the temple and seven houses on the tutorial's six troops) make 20 troops and the 300 splendour that
// opens this territory; the smithy's three levels open types 1 to 3, trained in the arena up to level 6, one
// below the hero's 7 (the arena sells no level past it), which lifts the knights to 6; the hero's level sets
// the foes' knight tiers. The chests of his wins on the earlier maps (items below the level they open at)
// dress him in level-6 pieces; he holds the four potions the shop allows. The first two maps' finds made
// companions 3 and 4 his; the castle's page takes both along. The earlier maps' steps are won once, this one
// is on its first.
inline void save() {
    PlayerData::SetInt("game", 4);
    PlayerData::SetInt("playerLevel", 7);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetInt("Acastel", 10);
    PlayerData::SetInt("Asmithy", 3);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Asplendor", 300);
    PlayerData::SetInt("AarmySize", 20);
    PlayerData::SetString("AkorlansWarriors", "7,7,6,0,0,0,0");
    PlayerData::SetString("AkorlansLevels", "6,6,6,0,0,0,0");
    PlayerData::SetInt("AknightsLevel", 6);
    PlayerData::SetString("Adifficulties", "2,2,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    PlayerData::SetString("companions", "0,0,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    PlayerData::SetInt("companion1", 3);
    PlayerData::SetInt("companion2", 4);
    PlayerData::SetString("helmet", "h,2,6,na");
    PlayerData::SetString("armor", "a,3,6,na");
    PlayerData::SetString("weapon", "w,3,6,na");
    PlayerData::SetString("shild", "s,3,6,na");
}

// Into a castle of ours, where the hero heals, `types3` troops of type 3 recruited with the raid's gold, and out.
inline std::string refill(const std::string& castle, int walk, int types3) {
    std::string s = "tap " + castle + "/Body\nwait 0.5\ntap Canvas/Castle/Enter\nwait " + std::to_string(walk) + "\n";
    for (int i = 0; i < types3; ++i) s += "tap Canvas/Recruit/Row2/Add\n";
    return s + "tap Canvas/Recruit/Ready\nwait 1\n";
}

// One step back in third person at the altar before the travel. Found by trial: with it the east gate's fight
// is won on every seed, with a plain wait as long in its place the hero falls there on seeds 1 and 2, so that
// fight is at the edge of what this army does.
inline const char* kStepBack =
    "tap Canvas/Bottom/Str/ToThird\nstick 0 -1\nwait 1\nstick 0 0\ntap Canvas/Bottom/Third/ToStr\nwait 0.5\n";

// From the west castle's door, where the hero comes out facing about 54 degrees, north on foot to the glen's
// captain, his blows, his last words read, and the map again. A step aside first: straight on, the castle's
// wall by the door stops him with a companion at his side.
inline std::string glenCaptain() {
    const double pi = std::acos(-1.0);
    const double turn = std::atan2(-60 + 54.9, 66 - 1.6) - 54 * pi / 180;
    char stick[48];
    std::snprintf(stick, sizeof stick, "stick %.3f %.3f\n", std::sin(turn), std::cos(turn));
    return "tap Canvas/Bottom/Str/ToThird\nwait 0.3\nstick 1 0\nwait 0.8\n" + std::string(stick) +
           "wait 17.9\nstick 0 0\n" + firstmap::strike(10, {}) +
           "wait 3\ntap Canvas/DialogueCaptainGlen/Next\ntap Canvas/DialogueCaptainGlen/Ok\nwait 2\n"
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\nwait 3\n";
}

// As far as this army gets: the altar's riot empties every castle's garrison before the west castle, whose
// gold buys back the troop the altar took; the glen's captain falls to the hero's sword; a second riot before
// the east castle, reached by the portal's side so the gold town's guards never see the army, where the hero
// fights at the gate on three potions and heals inside. That is three places of seven on seeds 1, 2 and 3,
// the army whole at 262 s. Every way on found fails, with the trained troops, the two companions and the
// level-6 gear too: after the plague (paid at the altar at 314 s) the guard troops (ten knights, tier 4 to 10
// by the seed) go for the hero and fell him in four seconds at full life, the gold town's tier 10 and the
// defence town's tier 8 on seed 2, both on seed 3; on seed 1 the gold town's tier-4 guards go for the troops
// while the hero stops some 20 away, take eleven of them without one loss and fell the hero when he comes on.
// The way from the altar to the west castle passes the gold town's guards, who take seven troops; held back
// in third person the hero keeps the army with him and nobody fights, while the enemy's column takes a castle
// back. Earlier tries: the north castle after a third riot beats him on seeds 2 and 3; straight after the
// east one its garrison is back to eleven; the market's guards fell him in ten seconds.
inline std::string draft() {
    using firstmap::altar;
    using firstmap::attackCastle;
    using firstmap::fight;
    return "wait 1.5\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Ok\n"
           "wait 0.5\n" +
           altar(0, 28) + attackCastle("CastleWest", 50) + refill("CastleWest", 8, 1) + glenCaptain() + altar(0, 40) +
           kStepBack + firstmap::travel("Portal", 14) + attackCastle("CastleEast", 35) + fight(30, {2, 5, 8}) +
           "wait 1\n" + refill("CastleEast", 5, 3);
}

// From the map's first moment to the win panel: none yet, see `draft`.
inline std::string script() {
    return "";
}

}  // namespace zd::testing::territory3
