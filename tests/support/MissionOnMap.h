// The raid missions city "A" draws (the boss, the gems trader, the gem ore), played on the first territory's
// map as the road brings a player there: the save he sails with, and the script that plays each kind to its
// payment from the map's first moment.
#pragma once

#include <cmath>
#include <string>

#include "FirstMapWin.h"
#include "NewGameSave.h"
#include "app/FreshStart.h"
#include "core/PlayerData.h"

namespace zd::testing::mission {

// What a map's mission banner names for each kind, in English.
inline const char* const kKinds[] = {"Defeat the boss of this land", "Buy gems from the trader", "Mine the gem ore"};

// The road's save after the lessons with what the first map's win left (its step raised, the hero at level 3,
// two of his four potions drunk), the castle's first step, and the mission it drew: kind `type` at place 0,
// the first territory, saved as the mission board saves a draw.
inline void roadSave(const std::string& data, int type) {
    savedFolder(
        data, [] { zd::app::writeRoadSave(zd::app::Stop::City); },
        [type] {
            PlayerData::SetInt("game", 4);
            PlayerData::SetString("Adifficulties", "2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
            PlayerData::SetInt("playerLevel", 3);
            PlayerData::SetFloat("exp", 0);
            PlayerData::SetInt("potions", 2);
            PlayerData::SetInt("Acastel", 1);
            PlayerData::SetInt("missionTypeA", type);
            PlayerData::SetInt("missionPlaceA", 0);
        });
}

// A walk by the stick alone in third person, the camera facing north (+z) as it does when the hero is taken in
// hand where the map starts him: the stick points the way on the map. Pushed back past 0.4 he steps backwards
// at 3, else he runs at 4.
inline std::string walk(float east, float north) {
    const float length = std::hypot(east, north);
    const float x = east / length, z = north / length;
    const float speed = z > -0.4f ? 4.f : 3.f;
    return "stick " + std::to_string(x) + " " + std::to_string(z) + "\nwait " + std::to_string(length / speed) +
           "\nstick 0 0\n";
}

// The map places the mission at one of its two spots, east of the start (45, 0) or south-west (-40, -40); the
// player looks at the east one first, then back by the start (the fountain stands on the straight way) at the
// other. `there` is what he does at each.
inline std::string bothSpots(float shortOf, const std::string& there) {
    const float diagonal = shortOf / std::sqrt(2.f);
    return walk(45 - shortOf, 0) + there + walk(-(45 - shortOf), 0) + walk(-40 + diagonal, -40 + diagonal) + there;
}

// From the map's first moment to the payment's notice, by kind: the boss met 5 short of his post (he comes
// out to the hero) and fought with the army beside him; the trader walked to and paid; the ore walked over.
inline std::string script(int type) {
    std::string s = "tap Canvas/Bottom/Str/ToThird\n";
    switch (type) {
        case 0: s += bothSpots(5, firstmap::strike(20, {})); break;
        case 1: s += walk(25, -15) + "wait 0.5\ntap Canvas/GemsPanel/Pay\n"; break;
        case 2: s += bothSpots(0, ""); break;
        default: return "# no mission of city A\n";
    }
    return s + "wait 3\n";
}

}  // namespace zd::testing::mission
