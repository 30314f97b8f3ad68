// The player's script that wins the territory map "Amap3" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "FirstMapWin.h"
#include "core/PlayerData.h"

namespace zd::testing::territory3 {

// The army and hero a player brings here, written into a new game's save. A raid's win gives 140 experience
// and 500 to 1260 gold, a splendour point costs about 100 gold, so Ciannacht's 300 splendour takes some 35 wins:
// the hero stands at level 10 (level L needs 100 L), the city keeps the knights at half that, 5, and a player
// trains his types to it and no further. Ten castle steps make 20 troops; the smithy's four levels open heavy
// weapons (type 4, 150 life, 18 damage), most of the army. The chests of his wins dress him in level-9 pieces;
// he holds the four potions the shop allows. The earlier maps' finds made companions 2 to 4 his; the castle's
// page takes the two strongest, 3 and 4. The earlier maps' steps are won once, this one is on its first.
inline void save() {
    PlayerData::SetInt("game", 4);
    PlayerData::SetInt("playerLevel", 10);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("potions", 4);
    PlayerData::SetInt("Acastel", 10);
    PlayerData::SetInt("Asmithy", 4);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetFloat("Asplendor", 300);
    PlayerData::SetInt("AarmySize", 20);
    PlayerData::SetString("AkorlansWarriors", "0,0,4,16,0,0,0");
    PlayerData::SetString("AkorlansLevels", "5,5,5,5,0,0,0");
    PlayerData::SetInt("AknightsLevel", 5);
    PlayerData::SetString("Adifficulties", "2,2,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    PlayerData::SetString("companions", "0,0,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    PlayerData::SetInt("companion1", 3);
    PlayerData::SetInt("companion2", 4);
    PlayerData::SetString("helmet", "h,2,9,na");
    PlayerData::SetString("armor", "a,3,9,na");
    PlayerData::SetString("weapon", "w,3,9,na");
    PlayerData::SetString("shild", "s,3,9,na");
}

// Into a castle of ours, where the hero heals, `troops` recruits of heavy weapons bought with the raid's gold (the
// panel adds none past the army's size), and out.
inline std::string refill(const std::string& castle, int walk, int troops) {
    return firstmap::recruitAt(castle + "/Body", "0.5", "Canvas/Castle/Enter", walk, 3, troops, "0.2", "3");
}

struct Spot {
    double x, z;
};

// In third person the camera keeps the way the hero faced as the view changed (`cam`, degrees from north); a
// push more than 113 degrees off it walks him backwards at 3 m/s, any other runs him at 3.9. `timed` walks the
// whole way, else the push only turns him.
inline std::string stickTo(Spot from, Spot to, double cam, bool timed) {
    const double pi = std::acos(-1.0);
    const double a = std::remainder(std::atan2(to.x - from.x, to.z - from.z) * 180 / pi - cam, 360.0) * pi / 180;
    const double speed = std::cos(a) > -0.4 ? 3.9 : 3.0;
    char s[64];
    std::snprintf(s, sizeof s, "stick %.3f %.3f\nwait %.2f\n", std::sin(a), std::cos(a),
                  timed ? std::hypot(to.x - from.x, to.z - from.z) / speed : 0.2);
    return s;
}

// A run in third person along `way`, and a stop.
inline std::string walk(std::initializer_list<Spot> way, double cam) {
    std::string s;
    for (const Spot* p = way.begin(); p + 1 != way.end(); ++p) s += stickTo(p[0], p[1], cam, true);
    return s + "stick 0 0\n";
}

// A guard troop met from the north: from a castle's door (`way` from the door, the camera `cam`) to a spot
// north of the troop, a wait there for the army, and south to `stop`, three to five paces short of the guards'
// nearest rank, where the hero holds and strikes with his army close behind him. Found by trial: so the guards
// strike him seldom (six blows in the whole of the gold town's fight, against some twenty-five when he walks in
// at the town's front) and fall to his troops and his blows.
inline std::string fromTheNorth(std::initializer_list<Spot> way, double cam, Spot stop) {
    return "tap Canvas/Bottom/Str/ToThird\nwait 0.5\n" + walk(way, cam) + "wait 6\n" +
           walk({*(way.end() - 1), stop}, cam);
}

// Blows as `firstmap::strike` gives them (no potion), with a step from `at` toward the guards at `to` every
// third second but the double strike's, for guards who stand back among the stalls.
inline std::string pressOn(int seconds, Spot at, Spot to, double cam) {
    const std::string step = stickTo(at, to, cam, false);
    std::string s = "press Canvas/Bottom/Third/Attack\n";
    for (int t = 1; t <= seconds; ++t) {
        s += "wait 1\n";
        if (t % 4 == 0)
            s += "release Canvas/Bottom/Third/Attack\npress Canvas/Bottom/Third/Attack4\nwait 0.1\n"
                 "release Canvas/Bottom/Third/Attack4\npress Canvas/Bottom/Third/Attack\n";
        else if (t % 3 == 0)
            s += "release Canvas/Bottom/Third/Attack\n" + step.substr(0, step.find("wait")) +
                 "wait 0.4\nstick 0 0\npress Canvas/Bottom/Third/Attack\n";
    }
    return s + "release Canvas/Bottom/Third/Attack\n";
}

// From the west castle's door, where the hero comes out facing 134 degrees, north on foot to the glen's
// captain, east of the castle's wall; the camera turned round so that he faces the captain, his blows, his
// last words read, and the map again.
inline std::string glenCaptain() {
    const Spot door{-52.2, -1.6}, glen{-57, 63};
    return "tap Canvas/Bottom/Str/ToThird\nwait 0.5\n" + walk({door, {-42, 8}, glen}, 134) +
           "stick 0 0.1\nwait 0.2\ndrag 562 0\nwait 0.2\nstick 0 0\n" + stickTo(glen, {-60, 70}, 314, false) +
           "stick 0 0\n" + firstmap::strike(12, {}) +
           "wait 3\ntap Canvas/DialogueCaptainGlen/Next\ntap Canvas/DialogueCaptainGlen/Ok\nwait 2\n"
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\nwait 3\n";
}

// From the map's first moment to the win panel. The riot first, and the three castles while their garrisons
// are thin, the last by 240 s, before the enemy's first column: with no castle of his left the enemy sends
// none. The plague then (the hero keeps his life, every other fighter loses half), and the guard troops
// (twenty knights of tiers 3 to 10) met from the north, between them the castles' recruits paid with the raid's
// gold: the gold town, the glen's captain, the market, the defence town. The last fight holds the attack to the
// end, as the win panel takes the controls away. Seeds 1, 2 and 3 win at 800 to 840 s with two potions left.
inline std::string script() {
    using firstmap::attackCastle;
    using firstmap::fight;
    const Spot westDoor{-52.2, -1.6}, eastDoor{57.4, 8.3};
    return "wait 1.5\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Ok\n"
           "wait 0.5\n" +
           firstmap::altar(0, 28) + attackCastle("CastleWest", 50) + attackCastle("CastleNorth", 25) +
           fight(40, {10, 30}) + refill("CastleNorth", 3, 3) + attackCastle("CastleEast", 25) + fight(60, {10, 25}) +
           refill("CastleEast", 3, 20) + firstmap::altar(3, 55) + refill("CastleWest", 30, 20) +
           // the gold town
           fromTheNorth({westDoor, {-48, -25}}, 134, {-48, -40}) + firstmap::strike(60, {}) +
           "tap Canvas/Bottom/Third/ToStr\nwait 0.5\nwait 8\n" + refill("CastleWest", 20, 20) + glenCaptain() +
           "wait 6\n" + refill("CastleWest", 20, 20) +
           // the market, round its north side; in from the glen's side, the hero comes out facing 158.5 degrees
           fromTheNorth({westDoor, {-40, 8}, {-25, 32}, {4, 38}}, 158.5, {4, 19}) +
           pressOn(80, {4, 19}, {-4.6, 14}, 158.5) + "tap Canvas/Bottom/Third/ToStr\nwait 0.5\nwait 15\n" +
           refill("CastleEast", 30, 20) +
           // the defence town
           fromTheNorth({eastDoor, {50, -22}}, 195.5, {50, -37}) + "press Canvas/Bottom/Third/Attack\nwait 150\n";
}

}  // namespace zd::testing::territory3
