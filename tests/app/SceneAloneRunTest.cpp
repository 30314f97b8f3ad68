// Scenes started on their own through the player on an empty data folder, as a new user tries them: each
// finds the save that the road from a new game leaves at it and the language saved there, and plays without
// a fault.
#include <sstream>
#include <string>
#include <vector>

#include "SceneContent.h"
#include "EngineTest.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

std::string savesOf(const std::string& data) {
    std::ostringstream saves, err;
    EXPECT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
    return saves.str();
}

// The game phase the road leaves at a scene: the lessons' own, the city's, and 4 once an expedition the
// city launches has started, which ends the tutorial phase.
int phaseAt(const std::string& scene) {
    if (scene == "Menu" || scene == "tutorial0") return 0;
    if (scene == "tutorial1") return 1;
    if (scene == "tutorial2") return 2;
    if (scene == "CityA") return 3;
    return 4;
}

TEST(SceneAlone, EverySceneStartsOnAnEmptyFolderWithTheSaveTheRoadLeavesThere) {
    const std::vector<std::string> scenes = zd::testing::contentNames("scenes");
    ASSERT_GE(scenes.size(), 14u);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        TempDir dir;
        const std::string data = dir.path() + "/new-save";   // not there yet
        // An impatient player: a look, a tap on whatever is there, and on.
        dir.write("s.txt", "wait 2\nscreen\nwait 1\n");
        std::ostringstream out, err;
        EXPECT_EQ(zd::app::run({"--data", data, "--scene", scene, "--script", dir.path() + "/s.txt"}, out, err), 0)
            << err.str();
        EXPECT_THAT(out.str(), Not(HasSubstr("fault")));
        const std::string screen = out.str().substr(out.str().find("] screen " + scene));
        // The HUD's gauges read at their full measure: the city's experience bar at 60 of level 2's 200 after
        // the lessons, empty in the second lesson; the hero's life and energy elsewhere, full or just hit.
        if (scene == "CityA") {
            EXPECT_THAT(screen, HasSubstr("           gauge Canvas/Top/Exp = 0.30\n"));
        } else if (scene == "tutorial1") {
            EXPECT_THAT(screen, HasSubstr("           gauge Canvas/Top/Exp = 0.00\n"));
        } else if (scene != "Menu") {
            EXPECT_THAT(screen, ::testing::ContainsRegex("           gauge Canvas/Top/Life = (1\\.00|0\\.9[0-9])\n"));
            EXPECT_THAT(screen, HasSubstr("           gauge Canvas/Top/Energy = 1.00\n"));
        }
        const std::string saves = savesOf(data);
        EXPECT_THAT(saves, HasSubstr("int game = " + std::to_string(phaseAt(scene)) + "\n"));
        EXPECT_THAT(saves, HasSubstr("int language = 1\n"));
        if (phaseAt(scene) >= 1) {
            EXPECT_THAT(saves, HasSubstr("int AarmySize = 6\n"));
        }
        if (phaseAt(scene) >= 3) {
            // The third lesson's win: a first troop of six and the hero at level 2 with 60 experience.
            EXPECT_THAT(saves, HasSubstr("text AkorlansWarriors = \"6,0,0,0,0,0,0\"\n"));
            EXPECT_THAT(saves, HasSubstr("int playerLevel = 2\n"));
            EXPECT_THAT(saves, HasSubstr("float exp = 60\n"));
        }
    }
}

TEST(SceneAlone, AFolderWithASaveKeepsIt) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    std::ostringstream out, err;
    ASSERT_EQ(zd::app::run({"--data", data, "--frames", "2"}, out, err), 0) << err.str();   // the menu's new game
    ASSERT_EQ(zd::app::run({"--data", data, "--scene", "CityA", "--frames", "60"}, out, err), 0) << err.str();
    const std::string saves = savesOf(data);
    EXPECT_THAT(saves, HasSubstr("int game = 0\n"));
    EXPECT_THAT(saves, HasSubstr("int AarmySize = 18\n"));
}

TEST(SceneAlone, TheCityShowsTheLanguageOfTheFirstRun) {
    struct Case {
        const char* how;
        std::vector<std::string> firstRun;   // none: the city's own run is the first
        std::vector<std::string> cityRun;
    };
    const Case cases[] = {
        {"a Turkish device starting in the city", {}, {"--language", "Turkish"}},
        {"a first run in the menu on a Turkish device", {"--language", "Turkish", "--frames", "2"}, {}},
        {"a first run in the lesson on a Turkish device", {"--language", "Turkish", "--scene", "tutorial0",
                                                           "--frames", "2"}, {"--language", "German"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TempDir dir;
        const std::string data = dir.path() + "/data";
        std::ostringstream first, err;
        if (!c.firstRun.empty()) {
            std::vector<std::string> args = {"--data", data};
            args.insert(args.end(), c.firstRun.begin(), c.firstRun.end());
            ASSERT_EQ(zd::app::run(args, first, err), 0) << err.str();
        }
        dir.write("s.txt", "wait 2\nscreen\n");
        std::vector<std::string> args = {"--data", data, "--scene", "CityA", "--script", dir.path() + "/s.txt"};
        args.insert(args.end(), c.cityRun.begin(), c.cityRun.end());
        std::ostringstream out;
        ASSERT_EQ(zd::app::run(args, out, err), 0) << err.str();
        const std::string screen = out.str().substr(out.str().find("] screen CityA"));
        EXPECT_THAT(screen, HasSubstr("= \"Binalar\""));
        EXPECT_THAT(screen, HasSubstr("= \"Şehir görünümü\""));
        EXPECT_THAT(screen, Not(HasSubstr("= \"Buildings\"")));
    }
}

}  // namespace
