// What the player's screen and transcript tell on the first raid map, started alone as a new user starts it:
// the map scripts' log lines labelled, the HUD's gauges with their fill and their fall as the hero is hurt,
// the hero's place and facing, the places a tap reaches and the fighters near him.
#include <regex>
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "RaidMaps.h"
#include "app/Player.h"

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

// The hero's place on a screen, read back from its line.
float heroZ(const std::string& screen) {
    std::smatch m;
    if (!std::regex_search(screen, m, std::regex("hero Hero at \\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\)")))
        return -1000;
    return std::stof(m[3]);
}

// On the map of every kind of place: more foes stand there than the screen tells.
TEST(ScreenRun, AMapTellsItsGaugesPlacesAndFightersAsTheHeroWalksIntoTheFoes) {
    const std::string& map = zd::testing::everyPlaceMap();
    TempDir dir;
    dir.write("walk.txt",
              "wait 1\n"
              "tap Canvas/Bottom/Str/ToThird\n"
              "wait 1\n"
              "screen\n"
              "# Ahead and a little to the right, into the outpost's archer and giant in the middle of the map.\n"
              "stick 0.15 0.99\n"
              "wait 20\n"
              "stick 0 0\n"
              "wait 8\n"
              "screen\n");
    std::ostringstream out, err;
    ASSERT_EQ(
        zd::app::run({"--data", dir.path() + "/data", "--scene", map, "--script", dir.path() + "/walk.txt"}, out, err),
        0)
        << err.str();
    const std::string run = out.str();
    const std::size_t first = run.find("] screen " + map), second = run.find("] screen " + map, first + 1);
    ASSERT_NE(second, std::string::npos) << run;
    const std::string before = run.substr(first, second - first), after = run.substr(second);

    // The map's event scripts log their step and condition, labelled as the game's own lines.
    EXPECT_THAT(run, HasSubstr("] log \"0\"\n"));
    EXPECT_THAT(run, HasSubstr("] log \"yes\"\n"));
    EXPECT_THAT(run, Not(ContainsRegex("\\] (0|1|yes)\n")));

    EXPECT_THAT(before, HasSubstr("           gauge Canvas/Top/Life = 1.00\n"));
    EXPECT_THAT(before, HasSubstr("           gauge Canvas/Top/Energy = 1.00\n"));
    EXPECT_THAT(before, HasSubstr("           hero Hero at (-10.0, 0.0, -70.0), facing 0 degrees\n"));
    EXPECT_THAT(before,
                HasSubstr("           control Fountain: scene object at (-20.0, 0.0, -35.0), 36.4 from the hero\n"));
    EXPECT_THAT(before, ContainsRegex("           foe MarketGuards/Knight[0-9][a-f]: 56\\.[0-9] away, life 1\\.00\n"));
    EXPECT_THAT(before, ContainsRegex("           ally PointPlayer/Korlan1a: [0-9.]+ away, life 1.00\n"));
    // Ten foes at most, and ten of the hero's own side.
    const auto count = [](const std::string& s, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(before, "\n           foe "), 10u);
    EXPECT_LE(count(before, "\n           ally "), 10u);

    // Hurt on the way: the life gauge's fall is told tenth by tenth, and the screen shows where it stands.
    EXPECT_THAT(before, ContainsRegex("\\] gauge Canvas/Top/Life = 0\\.9[0-9]\n"));
    EXPECT_THAT(after, ContainsRegex("           gauge Canvas/Top/Life = 0\\.[0-8][0-9]\n"));
    EXPECT_GT(heroZ(after), -5);
    EXPECT_THAT(after, ContainsRegex("           foe OutpostArcher: [0-9]\\.[0-9] away, life 0\\.[0-9]+\n"));
}

TEST(ScreenRun, TheHeroFacesTheWayTheStickWalksHim) {
    struct Case {
        const char* stick;
        const char* place;  // where two seconds of it take him from the lesson's start
        const char* facing;
    };
    const Case cases[] = {
        {"1 1", "hero Hero at \\(5\\.[0-9], 0\\.0, 5\\.[0-9]\\)", "facing 45 degrees"},
        {"-1 0", "hero Hero at \\(-8\\.[0-9], 0\\.0, 0\\.0\\)", "facing 270 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        TempDir dir;
        dir.write("turn.txt", std::string("wait 0.5\nstick ") + c.stick + "\nwait 2\nstick 0 0\nscreen\n");
        std::ostringstream out, err;
        ASSERT_EQ(
            zd::app::run({"--data", dir.path() + "/data", "--scene", "tutorial0", "--script", dir.path() + "/turn.txt"},
                         out, err),
            0)
            << err.str();
        EXPECT_THAT(out.str(), ContainsRegex(std::string(c.place) + ", " + c.facing + "\n"));
    }
}

// A place whose panel carries its name (the tavern and Canvas/Tavern): the screen lists the place by its
// whole path while the panel is open, and a tap on that path reaches the place, not an ambiguity.
TEST(ScreenRun, APlaceIsTappedByTheNameTheScreenListsWhileItsNamesakePanelIsOpen) {
    TempDir dir;
    dir.write("tavern.txt", "wait 2\ntap Tavern\nwait 1\nscreen\ntap Tavern\nwait 1\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", dir.path() + "/data", "--scene", "Amap0", "--script",
                            dir.path() + "/tavern.txt"},
                           out, err),
              0)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("           control Canvas/Tavern/Close: button"));
    EXPECT_THAT(out.str(), ContainsRegex("           control Tavern: scene object at "));
    EXPECT_EQ(err.str(), "");
}

}  // namespace
