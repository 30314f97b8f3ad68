// The first territory's map played through the player by a new game's army as the lessons leave it (six
// recruits, the hero at level 2 in his first equipment, four potions), on an empty data folder as a player
// starts it, and won on each seed by the one script of a sensible player.
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "FirstMapWin.h"
#include "RaidMaps.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

class FirstMapRun : public ::testing::TestWithParam<int> {};

TEST_P(FirstMapRun, TheRecruitsAndTheHeroWinTheMap) {
    TempDir dir;
    dir.write("win.txt", zd::testing::firstmap::script());
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", dir.path() + "/data", "--scene", zd::testing::firstMap(), "--seed",
                            std::to_string(GetParam()), "--script", dir.path() + "/win.txt"},
                           out, err),
              0)
        << err.str();
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Top/Attackers = \"6/6\""));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Top/Places = \"1/3\""));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Win/Title = \"Victory!\""));
    EXPECT_THAT(transcript, Not(HasSubstr("scene CityA requested")));  // the hero stands
    EXPECT_THAT(err.str(), Not(HasSubstr("no active control")));
    EXPECT_THAT(transcript, Not(HasSubstr("fault")));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstMapRun, ::testing::Values(1, 2, 3));

}  // namespace
