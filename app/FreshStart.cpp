// The road's saves are the game's own writers, called in the order a player meets them: the menu's new game,
// the end of each lesson.
#include "app/FreshStart.h"

#include <utility>

#include "city/tutorial1.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "raid/tutorial0.h"
#include "raid/tutorial2.h"

namespace zd::app {

namespace {

// The one table of scenes the road names; the maps, the duel and the dungeons follow the city.
constexpr std::pair<const char*, Stop> kStops[] = {
    {"Menu", Stop::Menu},
    {"tutorial0", Stop::FirstLesson},
    {"tutorial1", Stop::SecondLesson},
    {"tutorial2", Stop::ThirdLesson},
};

}  // namespace

Stop stopOf(const std::string& scene) {
    for (const auto& [name, stop] : kStops)
        if (scene == name) return stop;
    return Stop::City;
}

bool writeRoadSave(Stop stop) {
    if (stop == Stop::Menu || PlayerData::HasKeyInt("game")) return false;
    MenuAdmin::newGame();
    if (stop > Stop::FirstLesson) tutorial0::saveLesson();
    if (stop > Stop::SecondLesson) tutorial1::saveStep();
    if (stop > Stop::ThirdLesson) {
        tutorial2::saveStart();
        tutorial2::saveWin(PlayerData::GetInt("playerLevel"), 0, tutorial2::kExpPerRansak);
    }
    return true;
}

void selectSavedLanguage() { MenuAdmin::selectLocale(PlayerData::GetInt("language")); }

}  // namespace zd::app
