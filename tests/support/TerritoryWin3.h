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
// opens this territory; the smithy's three levels open types 1 to 3, trained in the arena to levels 3, 3 and
// 2, so the knights stand at level 3 (never below half the hero's level); the hero is at level 7, which sets
// the foes' knight tiers, in the equipment the dungeon's first floors give, with the four potions the city's
// shop lets him hold. The first three maps' steps are won once, this one is on its first.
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
    PlayerData::SetString("AkorlansLevels", "3,3,2,0,0,0,0");
    PlayerData::SetInt("AknightsLevel", 3);
    PlayerData::SetString("Adifficulties", "2,2,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    PlayerData::SetString("helmet", "h,2,1,na");
    PlayerData::SetString("armor", "a,2,2,na");
    PlayerData::SetString("weapon", "w,2,2,na");
    PlayerData::SetString("shild", "s,5,1,na");
}

// A castle's attack from its panel, and the march to it.
inline std::string attack(const std::string& castle, int walk) {
    return "tap " + castle + "/Body\ntap Canvas/Castle/Attack\nwait " + std::to_string(walk) + "\n";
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
// captain, his blows, his last words read, and the map again.
inline std::string glenCaptain() {
    const double pi = std::acos(-1.0);
    const double turn = std::atan2(-60 + 54.9, 66 - 1.6) - 54 * pi / 180;
    char stick[48];
    std::snprintf(stick, sizeof stick, "stick %.3f %.3f\n", std::sin(turn), std::cos(turn));
    return "tap Canvas/Bottom/Str/ToThird\nwait 0.3\n" + std::string(stick) + "wait 17.9\nstick 0 0\n" +
           firstmap::strike(10, {}) +
           "wait 3\ntap Canvas/DialogueCaptainGlen/Next\ntap Canvas/DialogueCaptainGlen/Ok\nwait 2\n"
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\nwait 3\n";
}

// As far as this army gets: the altar's riot empties every castle's garrison before the west castle, whose
// gold buys back the troop the altar took; the glen's captain falls to the hero's sword; a second riot before
// the east castle, reached by the portal's side so the gold town's guards never see the army, where the hero
// fights at the gate on three potions and heals inside. That is three places of seven on seeds 1, 2 and 3, the
// army whole at 262 s. Every way on found fails: the north castle after the third riot (its garrison and its
// column against a hero with one potion) beats him on seeds 2 and 3 and holds on seed 1; straight after the
// east one its garrison is back to eleven and beats him; the guard troops (twenty knights, of tier 4 to 10 by
// the seed) go for the hero and fell him in ten to twenty seconds while the army is nearly whole, even the defence
// town's tier-4 guards on seed 1 and the gold town's on seeds 2 and 3 on four potions (seed 1: won with six
// troops left); the market's fell him in ten seconds.
inline std::string draft() {
    using firstmap::altar;
    using firstmap::fight;
    return "wait 1.5\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Ok\n"
           "wait 0.5\n" +
           altar(0, 28) + attack("CastleWest", 50) + refill("CastleWest", 8, 1) + glenCaptain() + altar(0, 40) +
           kStepBack + firstmap::travel("Portal", 14) + attack("CastleEast", 35) + fight(30, {2, 5, 8}) +
           "wait 1\n" + refill("CastleEast", 5, 3);
}

// From the map's first moment to the win panel: none yet, see `draft`.
inline std::string script() { return ""; }

}  // namespace zd::testing::territory3
