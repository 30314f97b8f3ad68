// The first tutorial through the player, as a new player wins it: from the menu's chapter button the stick
// takes the hero and his band to the castle, the held attack button fights its whole garrison, the castle is
// taken and the lesson saves the city's first visit and asks for the second tutorial, without falling once.
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using zd::testing::TempDir;

namespace {

// Seeds draw the garrison's templates and the fights differently; the slowest of these takes the castle
// after the garrison was refilled.
class Tutorial0Run : public ::testing::TestWithParam<int> {};

TEST_P(Tutorial0Run, WalkingAndFightingTakesTheCastleAndAsksForTheSecondTutorial) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    dir.write("win.txt",
              "tap Canvas/Menu/Play\n"
              "wait 0.5\n"
              "tap Canvas/Chapters/Chapter1\n"
              "wait 5\n"
              "stick 0 1\n"
              "wait 12\n"
              "stick 0 0\n"
              "press Canvas/Bottom/Third/Attack\n"
              "wait 100\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--seed", std::to_string(GetParam()), "--script", dir.path() + "/win.txt"},
                           out, err),
              0)
        << err.str();
    const std::string transcript = out.str();
    // The whole lesson is heard, the battle cry of its end too.
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("(no listener)")));
    EXPECT_THAT(transcript, HasSubstr("sound TutorialBattleCry on RaidAdmin: once at 1 x2\n"));
    const std::size_t taken = transcript.find("text Canvas/Top/Places = \"1/2\"");
    ASSERT_NE(taken, std::string::npos) << transcript.substr(transcript.size() > 4000 ? transcript.size() - 4000 : 0);
    EXPECT_THAT(transcript.substr(taken), HasSubstr("scene tutorial1 requested"));
    // The lesson never fell and started again.
    EXPECT_EQ(transcript.find("scene tutorial0 requested"), transcript.rfind("scene tutorial0 requested"));

    std::ostringstream saves;
    ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
    EXPECT_THAT(saves.str(), HasSubstr("int game = 1"));
    EXPECT_THAT(saves.str(), HasSubstr("int AarmySize = 6"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Tutorial0Run, ::testing::Values(1, 6));

}  // namespace
