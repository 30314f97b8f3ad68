// The first raid map through the player to its win: the last place falls (here to the test, standing in for
// the battle), the win panel counts out the gold, its button leads home to the city, and the save holds
// what the win wrote.
#include <sstream>

#include "EngineTest.h"
#include "Typist.h"
#include "app/Player.h"
#include "raid/AdministratorRansak.h"

using ::testing::HasSubstr;
using zd::testing::TempDir;
using zd::testing::Typist;

namespace {

TEST(RaidWinRun, TheLastPlaceTakenPaysOutAndTheHomeButtonLeadsToTheCity) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    dir.write("menu.txt", "wait 1\n");
    std::ostringstream menuOut, err;
    ASSERT_EQ(zd::app::run({"--data", data, "--script", dir.path() + "/menu.txt"}, menuOut, err), 0) << err.str();

    const auto takeLastPlace = [] {
        AdministratorRansak::placesB = AdministratorRansak::places - 1;
        AdministratorRansak::admin->placeTaken();
    };
    Typist typist({{nullptr, "wait 2"},
                   {takeLastPlace, "wait 10"},
                   {nullptr, "screen"},
                   {nullptr, "tap Canvas/Win/Resources/Home"},
                   {nullptr, "wait 3"},
                   {nullptr, "screen"}});
    std::istream terminal(&typist);
    std::ostringstream out;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "Amap1"}, out, err, &terminal), 0) << err.str();
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("(no listener)")));
    const std::size_t win = transcript.find("] screen Amap1");
    ASSERT_NE(win, std::string::npos) << transcript;
    const std::string panel = transcript.substr(win, transcript.find("] tap", win) - win);
    EXPECT_THAT(panel, HasSubstr("text Canvas/Win/Title = \"Victory!\""));
    EXPECT_THAT(panel, HasSubstr("text Canvas/Win/Resources/Reward = \"1000\""));
    EXPECT_THAT(panel, HasSubstr("control Canvas/Win/Resources/Home: button"));
    EXPECT_THAT(transcript.substr(win), HasSubstr("scene CityA requested"));

    std::ostringstream saves;
    ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
    // A new game's first raid at difficulty 1: the map's step 1 becomes 2, level 1 with 140 experience
    // reaches level 2 with 40, the city's gold 0 + 1000, the chest of level 2. (The map's burning goes out as
    // the city starts: it is the only territory open.)
    EXPECT_THAT(saves.str(), HasSubstr("text Adifficulties = \"1,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\""));
    EXPECT_THAT(saves.str(), HasSubstr("float Agold = 1000"));
    EXPECT_THAT(saves.str(), HasSubstr("int playerLevel = 2"));
    EXPECT_THAT(saves.str(), HasSubstr("float exp = 40"));
    EXPECT_THAT(saves.str(), ::testing::ContainsRegex("text chest[12] = \"2\""));
}

}  // namespace
