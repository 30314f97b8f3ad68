// The save a raid map of city "A" reads when the tests load the first map: an army of six at most, the sound
// on, the hero at level 1, no knights' level, the troops' levels as given and their fixed priorities.
#pragma once

#include <string>

#include "core/PlayerData.h"
#include "core/Variables.h"

namespace zd::testing {

inline void firstMapSave(const std::string& troopLevels) {
    Variables::cityD = "A";
    PlayerData::SetInt("AarmySize", 6);
    PlayerData::SetBool("sound", true);
    PlayerData::SetInt("playerLevel", 1);
    PlayerData::SetInt("AknightsLevel", 0);
    PlayerData::SetString("AkorlansLevels", troopLevels);
    PlayerData::SetString("AkorlansPriority", "1,2,3,4,5,6,7");
}

}  // namespace zd::testing
