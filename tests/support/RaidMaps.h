// The shipped raid maps by scene name, kept in one place for the tests that play them: the first territory's
// map, the first with the market and the forge, and every territory's.
#pragma once

#include <string>
#include <vector>

namespace zd::testing {

inline const std::vector<std::string>& raidMaps() {
    static const std::vector<std::string> maps = {"Amap0", "Amap1", "Amap2", "Amap3", "Amap4", "Amap5"};
    return maps;
}

inline const std::string& firstMap() {
    return raidMaps().front();
}

// The first map keeps to its two castles and the town; the second holds the market and the forge with their
// guards and every place that serves the player (tavern, portal, fountain, altar).
inline const std::string& everyPlaceMap() {
    return raidMaps()[1];
}

}  // namespace zd::testing
