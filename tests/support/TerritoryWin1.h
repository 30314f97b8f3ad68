// The player's script that wins the territory map "Amap1" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
//
// The army: the city's first three construction steps (smithy 2000, a house 2500, arena 3000 gold) give
// 20 + 25 + 30 = 75 splendour, past the 60 that opens this territory, so nothing is left for training: 8
// recruits of type 1 at level 1 (the house adds 2 to the tutorial's 6). Seven wins on the first map at 140
// experience each take the hero from level 2 (60 experience) to level 5 with 140 over (level L needs 100 L),
// so the castle's knights are of tiers 2 to 5 and the knights' level is half the hero's, as the city raises it.
// Seven wins give seven chests of items below the hero's level at each win; he wears the usual best of them,
// an armour, a sword and a shield of level 3, and carries the four potions the city's market sells.
//
// The plan: the altar's riot leaves the castle one or two knights, which the hero and his troops take with a
// potion when he is hurt; the castle heals him and fills the army. Then each captain in turn, walked to by
// taps on the ground, and the tavern to heal and recruit on the way south.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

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
    PlayerData::SetInt("AknightsLevel", 2);
}

struct Spot {
    float x, z;
};

// The hero left to his own blows on the map for `seconds`, taken in hand only at each second of `potionsAt`
// for a potion (drunk below 90 % of his life), since in hand he stops where he stands.
inline std::string aiFight(int seconds, std::initializer_list<int> potionsAt) {
    std::string s;
    for (int t = 1; t <= seconds; ++t) {
        s += "wait 1\n";
        for (int p : potionsAt)
            if (p == t)
                s += "tap Canvas/Bottom/Str/ToThird\npress Canvas/Bottom/Third/Potion\nwait 0.1\n"
                     "release Canvas/Bottom/Third/Potion\ntap Canvas/Bottom/Third/ToStr\n";
    }
    return s;
}

// A touch on the ground that sends the hero from `from` to `to`. Back from his eyes, the map view is the
// strategic camera 22 m west, 14 m north and 26 m above him, pitched 55 degrees and turned 135, 16 m high
// on the 1920 x 1080 screen. The first touch after a panel closes is taken for that panel's, so it is twice.
inline std::string sendTo(Spot from, Spot to) {
    const float pi = 3.14159265f, pitch = 55 * pi / 180, yaw = 135 * pi / 180;
    const float ahead = 26 / std::tan(pitch);  // the screen's centre on the ground, ahead of the camera
    const float dx = to.x - (from.x - 22 + ahead * std::sin(yaw));
    const float dz = to.z - (from.z + 14 + ahead * std::cos(yaw));
    const float right = dx * std::cos(yaw) - dz * std::sin(yaw);
    const float up = dx * std::sin(yaw) + dz * std::cos(yaw);
    const float metresPerPixel = 16.f / 1080;
    const std::string touch = "touch " + std::to_string(std::lround(960 + right / metresPerPixel)) + " " +
                              std::to_string(std::lround(540 + up * std::sin(pitch) / metresPerPixel)) + "\n";
    return "tap Canvas/Bottom/Str/ToThird\ntap Canvas/Bottom/Third/ToStr\n" + touch + "wait 0.1\n" + touch;
}

// A captain walked to along `path` (where the hero stands first, then each touch), fought on the map, and
// his last words closed, after which his place counts.
inline std::string captain(const std::string& name, const std::vector<Spot>& path) {
    std::string s;
    for (std::size_t i = 1; i < path.size(); ++i)
        s += sendTo(path[i - 1], path[i]) + (i + 1 < path.size() ? "wait 7\n" : "wait 16\n");
    return s + "tap Canvas/Dialogue" + name + "/Ok\nwait 7\n";
}

// Into a castle or the tavern by its panel (`panel`), the army filled (a full army only turns the count red)
// and out again.
inline std::string recruit(const std::string& place, const std::string& panel, int walk) {
    return "tap " + place + "\nwait 0.3\ntap Canvas/" + panel + "/Enter\nwait " + std::to_string(walk) +
           "\ntap Canvas/Recruit/Row0/Add\ntap Canvas/Recruit/Row0/Add\ntap Canvas/Recruit/Row0/Add\n"
           "tap Canvas/Recruit/Ready\nwait 3\n";
}

// From the map's first moment to the win panel.
inline std::string draft() {
    using namespace firstmap;
    std::string s =
        "wait 1.5\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Ok\n"
        "wait 0.5\n" +
        altar(0, 36);  // riot
    s += "tap CastleRidge/Body\ntap Canvas/Castle/Attack\n" + aiFight(42, {18, 24, 30});
    s += recruit("CastleRidge/Body", "Castle", 6) + travel("Altar", 16);
    s += captain("CaptainWell", {{0, 48}, {0, 59}, {0, 70}, {3, 75}});
    s += captain("CaptainHill", {{6, 74}, {-11, 79}, {-24, 85}});
    s += recruit("Tavern", "Tavern", 40);
    s += captain("CaptainMill", {{-22.9f, -22.7f}, {-38, -17}, {-53, -12}});
    return s + travel("Portal", 30) + captain("CaptainMarsh", {{-40, -56.5f}, {-58, -62}, {-70, -68}}) + "wait 8\n";
}

inline std::string script() { return ""; }

}  // namespace zd::testing::territory1
