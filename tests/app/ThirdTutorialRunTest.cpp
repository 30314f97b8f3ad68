// The third tutorial played through the player from its first box to the city: the sword, six recruits in the
// tavern, the way out and the camp's captain, who falls to the hero and his new troop; the save holds what the
// lesson's win wrote. A band of five takes the camp as well, and the tavern takes the hero back for the sixth.
#include <sstream>

#include "EngineTest.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using zd::testing::TempDir;

namespace {

// The lesson from its first box, through the sword, into the tavern.
const std::string kIntoTheTavern =
    "# The third tutorial from its first box to the city.\n"
    "wait 1.5\n"
    "screen\n"
    "tap Canvas/Dialogue2/Next\n"
    "tap Canvas/Dialogue2/Ok\n"
    "wait 0.5\n"
    "# In third person: to the rock with the sword.\n"
    "stick 0 1\n"
    "wait 2.5\n"
    "stick 0 0\n"
    "wait 4\n"
    "screen\n"
    "tap Canvas/Dialogue3/Next\n"
    "tap Canvas/Dialogue3/Ok\n"
    "wait 0.5\n"
    "# Into the tavern, six recruits, and out.\n"
    "stick 0 1\n"
    "wait 3\n"
    "stick 0 0\n"
    "wait 0.5\n"
    "screen\n";

// A new game, then the lesson's first start, which empties the new game's troops for the next one; the data
// folder.
std::string newLesson(const TempDir& dir) {
    const std::string data = dir.path() + "/data";
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--frames", "2"}, out, err), 0) << err.str();
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "tutorial2", "--frames", "2"}, out, err), 0) << err.str();
    return data;
}

TEST(ThirdTutorialRun, FromTheFirstBoxToTheCity) {
    TempDir dir;
    const std::string data = newLesson(dir);
    std::ostringstream err;
    dir.write("lesson.txt",
              kIntoTheTavern +
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "screen\n"
              "tap Canvas/Recruit/Ready\n"
              "wait 1.5\n"
              "screen\n"
              "tap Canvas/Dialogue4/Ok\n"
              "# The army takes the camp behind the tavern; the win loads the city 6.2 s after the place.\n"
              "wait 20\n"
              "wait 10\n"
              "screen\n");
    std::ostringstream run;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "tutorial2", "--script", dir.path() + "/lesson.txt"}, run, err),
              0)
        << err.str();
    const std::string transcript = run.str();
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("(no listener)")));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Lesson/Text = \"Take the sword from the rock\""));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Recruit/Army = \"6/18\""));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Lesson/Text = \"Take the enemy camp\""));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Top/Places = \"1/2\""));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Win/Experience/UiLevel = \"2\""));
    // The win panel's bar fills to the level-up, then to the 60 of level 2's 200 left over.
    EXPECT_THAT(transcript, ::testing::ContainsRegex("\\] gauge Canvas/Win/Experience/Gauge = 0\\.9[0-9]\n"));
    EXPECT_THAT(transcript, ::testing::ContainsRegex("\\] gauge Canvas/Win/Experience/Gauge = 0\\.3[0-9]\n"));
    EXPECT_THAT(transcript, HasSubstr("scene CityA requested"));
    EXPECT_THAT(transcript, HasSubstr("screen CityA"));

    std::ostringstream saves;
    ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
    EXPECT_THAT(saves.str(), HasSubstr("int game = 3"));
    EXPECT_THAT(saves.str(), HasSubstr("int playerLevel = 2"));
    EXPECT_THAT(saves.str(), HasSubstr("float exp = 60"));
    EXPECT_THAT(saves.str(), HasSubstr("text AkorlansWarriors = \"6,0,0,0,0,0,0\""));
}

TEST(ThirdTutorialRun, FiveRecruitsTakeTheCampAndTheTavernTakesTheHeroBackForTheSixth) {
    TempDir dir;
    const std::string data = newLesson(dir);
    std::ostringstream err;
    dir.write("lesson.txt",
              kIntoTheTavern +
              "# One short of six, and out: the band takes the camp behind the tavern all the same.\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "tap Canvas/Recruit/Ready\n"
              "wait 30\n"
              "screen\n"
              "# Back to the tavern from the camp, through his own ranks, for the sixth.\n"
              "tap Tavern\n"
              "tap Canvas/Tavern/Enter\n"
              "wait 15\n"
              "screen\n"
              "tap Canvas/Recruit/Row0/Add\n"
              "screen\n"
              "tap Canvas/Recruit/Ready\n"
              "wait 1.5\n"
              "tap Canvas/Dialogue4/Ok\n"
              "wait 10\n"
              "screen\n");
    std::ostringstream run;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "tutorial2", "--script", dir.path() + "/lesson.txt"}, run, err),
              0)
        << err.str();
    const std::string transcript = run.str();
    const std::size_t back = transcript.find("text Canvas/Tavern/Enter/Label");
    ASSERT_NE(back, std::string::npos) << transcript;
    EXPECT_THAT(transcript.substr(0, back), HasSubstr("text Canvas/Top/Places = \"1/2\""));
    EXPECT_THAT(transcript.substr(back), HasSubstr("text Canvas/Recruit/Army = \"5/18\""));
    EXPECT_THAT(transcript.substr(back), HasSubstr("text Canvas/Recruit/Army = \"6/18\""));
    EXPECT_THAT(transcript.substr(back), HasSubstr("scene CityA requested"));

    std::ostringstream saves;
    ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
    EXPECT_THAT(saves.str(), HasSubstr("int game = 3"));
    EXPECT_THAT(saves.str(), HasSubstr("text AkorlansWarriors = \"6,0,0,0,0,0,0\""));
}

}  // namespace
