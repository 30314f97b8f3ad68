// Every later territory's map played through the player by the army a player has when the city first opens
// that territory, from a new game's save changed to that army, and won on each seed by one script of a
// sensible player.
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "TerritoryWin1.h"
#include "TerritoryWin2.h"
#include "TerritoryWin3.h"
#include "TerritoryWin4.h"
#include "TerritoryWin5.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

// One case: a map, the function that turns a new game's save into the army for it, the function
// that returns the player's script, and the random seed. The scene pointer is not owned, so it
// must point to text that outlives the tests, as the literals in wins() do.
struct TerritoryWin {
    const char* scene;
    void (*save)();
    std::string (*script)();
    int seed;
};

class TerritoryWinsLongRun : public ::testing::TestWithParam<TerritoryWin> {};

TEST_P(TerritoryWinsLongRun, TheTerritorysArmyWinsItsMap) {
    const TerritoryWin& map = GetParam();
    const std::string script = map.script();
    // An empty script marks a map as skipped, not failed, before a folder or save is made for it.
    if (script.empty()) GTEST_SKIP() << map.scene << " has no script yet";
    TempDir dir;
    const std::string data = dir.path() + "/data";
    // The save must be written before the run, which reads the same data folder.
    zd::testing::newGameSave(data, map.save);
    dir.write("win.txt", script);
    std::ostringstream out, err;
    // A failed run does not end the test here, so the transcript checks below still report.
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", map.scene, "--seed", std::to_string(map.seed), "--script",
                            dir.path() + "/win.txt"},
                           out, err),
              0)
        << err.str();
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Win/Title = \"Victory!\""));
    EXPECT_THAT(transcript, Not(HasSubstr("scene CityA requested")));  // the hero stands
    EXPECT_THAT(err.str(), Not(HasSubstr("no active control")));
    EXPECT_THAT(transcript, Not(HasSubstr("fault")));
}

// Three seeds over five maps give 15 cases; script() is not told the seed, so one text has to win
// under all three.
std::vector<TerritoryWin> wins() {
    namespace t = zd::testing;
    std::vector<TerritoryWin> all;
    for (int seed : {1, 2, 3}) {
        all.push_back({"Amap1", t::territory1::save, t::territory1::script, seed});
        all.push_back({"Amap2", t::territory2::save, t::territory2::script, seed});
        all.push_back({"Amap3", t::territory3::save, t::territory3::script, seed});
        all.push_back({"Amap4", t::territory4::save, t::territory4::script, seed});
        all.push_back({"Amap5", t::territory5::save, t::territory5::script, seed});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Maps, TerritoryWinsLongRun, ::testing::ValuesIn(wins()),
                         [](const ::testing::TestParamInfo<TerritoryWin>& w) {
                             // Test names must be unique and free of punctuation: Amap1 with seed
                             // 2 becomes Amap1Seed2.
                             return std::string(w.param.scene) + "Seed" + std::to_string(w.param.seed);
                         });

}  // namespace
