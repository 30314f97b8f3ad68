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
// arena, the temple and seven houses on the tutorial's six troops) make 20 troops; the smithy's three levels
// open types 1 to 3, trained in the arena to levels 3, 3 and 2, so the knights stand at level 3 (never below
// half the hero's level); the hero is at level 7, which sets the knights' tiers 2 to 9, in the equipment the
// dungeon's first floors give, with ten potions from the shop. The first three maps' steps are won once,
// this one is on its first.
inline void save() {
    PlayerData::SetInt("game", 4);
    PlayerData::SetInt("playerLevel", 7);
    PlayerData::SetFloat("exp", 0);
    PlayerData::SetInt("potions", 10);
    PlayerData::SetInt("Acastel", 10);
    PlayerData::SetInt("Asmithy", 3);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("Adungeon", 6);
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

struct Spot {
    double x, z;
};

// The hero's heading where he stands at the altar after the short way from the fountain: the third-person
// stick is read in that heading once the hero is taken in hand there.
constexpr double kAltarHeading = 290;

inline std::string decimals(double v, int places) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

// A straight walk in third person by the stick, at `speed` map units a second.
inline std::string walk(Spot from, Spot to, double speed) {
    const double pi = std::acos(-1.0);
    const double dx = to.x - from.x, dz = to.z - from.z;
    const double turn = std::atan2(dx, dz) - kAltarHeading * pi / 180;
    const double seconds = std::round(std::hypot(dx, dz) / speed * 10) / 10;
    return "stick " + decimals(std::sin(turn), 3) + " " + decimals(std::cos(turn), 3) + "\nwait " +
           decimals(seconds, 1) + "\nstick 0 0\n";
}

// A captain struck down by the hero's blows, and his last words read to their end.
inline std::string captain(const std::string& name, int seconds, int pages = 1) {
    std::string s = firstmap::strike(seconds, {}) + "wait 3\n";
    for (int p = 1; p < pages; ++p) s += "tap Canvas/Dialogue" + name + "/Next\n";
    return s + "tap Canvas/Dialogue" + name + "/Ok\nwait 5.5\n";
}

// A castle's attack from its panel, and the march to it.
inline std::string attack(const std::string& castle, int walk) {
    return "tap " + castle + "/Body\ntap Canvas/Castle/Attack\nwait " + std::to_string(walk) + "\n";
}

// From the fountain, where the army heals, to the altar, where the hero is taken in hand in a heading the walks
// count on.
inline std::string toTheAltar(int walk) {
    return firstmap::travel("Fountain", walk) + "wait 10\n" + firstmap::travel("Altar", 8) +
           "tap Canvas/Bottom/Str/ToThird\nwait 0.3\n";
}

// The castles first, each right after the altar's riot has emptied its garrison, before either sends its
// first column: the west one, the fountain, the north one, whose sortie is met short of its walls so the
// potions go on; then the captains on foot from the altar, round the map from the east, and back to the altar
// for the last, so the walks' small errors never add up over the map.
inline std::string draft() {
    using firstmap::altar;
    using firstmap::fight;
    std::string s =
        "wait 1.5\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Ok\n"
        "wait 0.5\n";
    s += altar(0, 28) + attack("CastleWest", 18) + fight(25, {1}, 4);
    s += firstmap::travel("Fountain", 18) + "wait 10\n";
    s += altar(0, 8) + attack("CastleNorth", 6) + fight(15, {}, 2) + attack("CastleNorth", 8) + fight(50, {}, 3);
    s += toTheAltar(18);
    s += walk({0, 20}, {60, 20}, 3) + captain("CaptainEast", 12);
    s += walk({60, 20}, {60, -36}, 3) + captain("CaptainMarsh", 12);
    s += walk({60, -33}, {-20, -28}, 3.8) + walk({-20, -28}, {-51, -43}, 3.5) + captain("CaptainFen", 12);
    s += walk({-54, -43}, {-77, -77}, 3.5) + captain("CaptainCross", 12);
    s += "tap Canvas/Bottom/Third/ToStr\nwait 0.5\n" + toTheAltar(36);
    // Aimed east of the captain: the army's press bears the hero west on that walk.
    return s + walk({0, 20}, {0, 32}, 4) + walk({0, 32}, {-52, 78}, 4) + captain("CaptainGlen", 14, 2) + "wait 10\n";
}

inline std::string script() { return ""; }

}  // namespace zd::testing::territory3
