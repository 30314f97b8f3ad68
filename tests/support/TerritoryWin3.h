// The player's script that wins the territory map "Amap3" with the army a player has when the city's
// splendour first opens that territory, and the save that army stands in.
#pragma once

#include <string>

#include "core/PlayerData.h"

namespace zd::testing::territory3 {

// The army and hero a player brings here, written into a new game's save.
inline void save() {}

// From the map's first moment to the win panel.
inline std::string script() { return ""; }

}  // namespace zd::testing::territory3
