// Leaving a raid map or the duel through the pause panel's Menu while its troops and garrisons are still
// being made (0.02 s apart in the first moments): the menu loads and nothing of the scene left behind comes
// to life in it, whatever the seed and the moment of the pause. The other families' scenes (the third
// tutorial, the dungeons with their spawners, the city) leave as cleanly.
#include <sstream>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

struct Scene {
    const char* name;
    const char* pause;  // the pause button of the view the scene opens in
};

void PrintTo(const Scene& s, std::ostream* os) {
    *os << s.name;
}

class LeaveDuringSpawn : public ::testing::TestWithParam<Scene> {};

TEST_P(LeaveDuringSpawn, PausedInTheFirstMomentsTheMenuLoadsWithoutAFault) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    zd::testing::newGameSave(data, [] {});
    // The pause freezes the spawns; the Menu lets time run again while the menu loads.
    for (const char* pause : {"0.02", "0.1", "0.25"})
        for (const char* stay : {"0.05", "0.3"})
            for (int seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(std::string(pause) + " s, paused " + stay + " s, seed " + std::to_string(seed));
                dir.write("leave.txt", std::string("wait ") + pause + "\ntap " + GetParam().pause + "\nwait " + stay +
                                           "\ntap Canvas/Pause/Menu\nwait 2\n");
                std::ostringstream out, err;
                EXPECT_EQ(zd::app::run({"--data", data, "--scene", GetParam().name, "--seed", std::to_string(seed),
                                        "--script", dir.path() + "/leave.txt"},
                                       out, err),
                          0)
                    << err.str();
                const std::string transcript = out.str();
                EXPECT_THAT(transcript, HasSubstr("scene Menu loaded"));
                EXPECT_THAT(transcript, Not(HasSubstr("fault")));
            }
}

constexpr const char* kMapPause = "Canvas/Top/Str/Pause";
INSTANTIATE_TEST_SUITE_P(Scenes, LeaveDuringSpawn,
                         ::testing::Values(Scene{"Amap0", kMapPause}, Scene{"Amap1", kMapPause},
                                           Scene{"Amap2", kMapPause}, Scene{"Amap3", kMapPause},
                                           Scene{"Amap4", kMapPause}, Scene{"Amap5", kMapPause},
                                           Scene{"Duel", kMapPause}, Scene{"tutorial2", kMapPause},
                                           Scene{"dungeon1", "Canvas/Top/Pause"}, Scene{"dungeon2", "Canvas/Top/Pause"},
                                           Scene{"CityA", "Canvas/Top/Pause"}));

}  // namespace
