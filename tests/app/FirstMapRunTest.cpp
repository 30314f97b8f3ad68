// The first territory's map played through the player by a new game's army as the lessons leave it (six
// recruits, the hero at level 2 in his first equipment, four potions), on an empty data folder as a player
// starts it: sent at the north castle by taps, the recruits and the hero arrive together along the road,
// and with a potion whenever the hero's life runs low they take the castle.
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "RaidMaps.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

// A potion in third person, back to the strategic view; it heals only below 90 % of his life.
const std::string kDrink =
    "tap Canvas/Bottom/Str/ToThird\n"
    "press Canvas/Bottom/Third/Potion\n"
    "release Canvas/Bottom/Third/Potion\n"
    "tap Canvas/Bottom/Third/ToStr\n";

std::string northCastleScript() {
    std::string script =
        "wait 1.5\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Next\n"
        "tap Canvas/Dialogue/Ok\n"
        "wait 0.5\n"
        "tap CastleNorth/Body\n"
        "tap Canvas/Castle/Attack\n"
        "wait 18\n" +
        kDrink;
    for (int i = 1; i < 10; ++i) script += "wait 5\n" + kDrink;
    return script + "wait 15\nscreen\n";
}

class FirstMapRun : public ::testing::TestWithParam<int> {};

TEST_P(FirstMapRun, TheRecruitsAndTheHeroTakeTheNorthCastle) {
    TempDir dir;
    dir.write("north.txt", northCastleScript());
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", dir.path() + "/data", "--scene", zd::testing::firstMap(), "--seed",
                            std::to_string(GetParam()), "--script", dir.path() + "/north.txt"},
                           out, err),
              0)
        << err.str();
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Top/Attackers = \"6/6\""));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Top/Places = \"1/5\""));
    EXPECT_THAT(transcript, Not(HasSubstr("scene CityA requested")));  // the hero stands
    EXPECT_THAT(err.str(), Not(HasSubstr("no active control")));
    EXPECT_THAT(transcript, Not(HasSubstr("fault")));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstMapRun, ::testing::Values(1, 2, 3));

}  // namespace
