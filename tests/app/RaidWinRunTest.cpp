// The first raid map through the player to its win: the last place falls (here to the test, standing in for
// the battle), the win panel counts out the gold, its button leads home to the city, and the save holds
// what the win wrote; a win while the hero is in the tavern is seen and heard through him all the same; the
// mission the city draws before any map is won stands on the first map, and its win burns the first territory.
#include <sstream>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "Typist.h"
#include "app/Player.h"
#include "city/AdministratorCity.h"
#include "city/Mission.h"
#include "city/territory.h"
#include "core/PlayerData.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "raid/AdministratorRansak.h"

using ::testing::HasSubstr;
using zd::testing::TempDir;
using zd::testing::Typist;

namespace {

// The test stands in for the battle: the last place falls.
void takeLastPlace() {
    AdministratorRansak::placesB = AdministratorRansak::places - 1;
    AdministratorRansak::admin->placeTaken();
}

TEST(RaidWinRun, TheLastPlaceTakenPaysOutAndTheHomeButtonLeadsToTheCity) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    dir.write("menu.txt", "wait 1\n");
    std::ostringstream menuOut, err;
    ASSERT_EQ(zd::app::run({"--data", data, "--script", dir.path() + "/menu.txt"}, menuOut, err), 0) << err.str();

    Typist typist({{nullptr, "wait 2"},
                   {takeLastPlace, "wait 10"},
                   {nullptr, "screen"},
                   {nullptr, "tap Canvas/Win/Resources/Home"},
                   {nullptr, "wait 3"},
                   {nullptr, "screen"}});
    std::istream terminal(&typist);
    std::ostringstream out;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "Amap0"}, out, err, &terminal), 0) << err.str();
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("(no listener)")));
    const std::size_t win = transcript.find("] screen Amap0");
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
    EXPECT_THAT(saves.str(), HasSubstr("text Adifficulties = \"2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\""));
    EXPECT_THAT(saves.str(), HasSubstr("float Agold = 1000"));
    EXPECT_THAT(saves.str(), HasSubstr("int playerLevel = 2"));
    EXPECT_THAT(saves.str(), HasSubstr("float exp = 40"));
    EXPECT_THAT(saves.str(), ::testing::ContainsRegex("text chest[12] = \"2\""));
}

// The last place can fall while the hero is in the tavern (a captain's place counts 6 s after his death): the
// win brings him out, and its fixed camera and its sounds are his.
TEST(RaidWinRun, WonWhileTheHeroIsInTheTavernTheWinIsSeenAndHeardThroughHim) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    std::ostringstream menuOut, err;
    ASSERT_EQ(zd::app::run({"--data", data, "--frames", "2"}, menuOut, err), 0) << err.str();

    bool inside = false;
    int listeners = 0;
    bool heroOut = false;
    const auto look = [&] {
        listeners = 0;
        for (auto& go : zd::Engine::current().objects())
            if (auto* ears = go->GetComponent<zd::AudioListener>(); ears && ears->isActiveAndEnabled()) ++listeners;
        heroOut = AdministratorRansak::admin->PlayerB->activeInHierarchy();
    };
    Typist typist({{nullptr, "wait 2"},
                   {nullptr, "tap Canvas/Dialogue/Next"},
                   {nullptr, "tap Canvas/Dialogue/Next"},
                   {nullptr, "tap Canvas/Dialogue/Ok"},
                   {nullptr, "tap Tavern"},
                   {nullptr, "wait 1"},
                   {nullptr, "tap Canvas/Tavern/Enter"},
                   {nullptr, "wait 20"},
                   {[&] {
                        inside = AdministratorRansak::In;
                        takeLastPlace();
                    },
                    "wait 12"},
                   {look, "screen"}});
    std::istream terminal(&typist);
    std::ostringstream out;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "Amap0"}, out, err, &terminal), 0) << err.str();
    ASSERT_TRUE(inside) << "the hero never reached the tavern";
    EXPECT_TRUE(heroOut);
    EXPECT_EQ(listeners, 1);
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, HasSubstr("sound RaidCoins on RaidAdmin: once at 1 x4\n"));
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("(no listener)")));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Win/Resources/Reward = \"1000\""));
}

// No map won yet: the city draws the mission at place 0, the territory "Ennae" whose map "Amap0" carries it;
// won there, the map's number joins the burning list and the city shows that territory burning.
TEST(RaidWinRun, TheMissionDrawnBeforeAnyWinIsOnTheFirstMapWhoseWinBurnsTheFirstTerritory) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    // Past the lessons with the castle's first step, the new game's mission moment long gone; a second
    // territory open, so that one burning is not every open one (which would recover at once).
    zd::testing::newGameSave(data, [] {
        PlayerData::SetInt("game", 4);
        PlayerData::SetInt("Acastel", 1);
        PlayerData::SetFloat("Asplendor", 60);
    });

    int drawn = -2, level = -2, carried = -2;
    std::string banner, burning;
    bool missionOnMap = false, burns = false, fire = false, othersBurn = true;
    Typist typist({{nullptr, "wait 2"},
                   {[&] {
                        drawn = PlayerData::GetInt("missionPlaceA");
                        banner = Mission::mission->textMission->text;
                    },
                    "tap Canvas/Third/CityView"},
                   {nullptr, "wait 0.5"},
                   {nullptr, "tap Port"},
                   {nullptr, "wait 0.5"},
                   {nullptr, "tap Canvas/Port/Sail"},
                   {nullptr, "wait 1"},
                   {nullptr, "tap Territories/T0"},
                   {nullptr, "wait 0.5"},
                   {nullptr, "tap Canvas/Attack/Go"},
                   {nullptr, "wait 3"},
                   {[&] {
                        const AdministratorRansak& a = *AdministratorRansak::admin;
                        level = a.level;
                        carried = a.missionPlace;
                        missionOnMap = a.missionImg->activeSelf();
                        takeLastPlace();
                    },
                    "wait 10"},
                   {nullptr, "tap Canvas/Win/Resources/Home"},
                   {nullptr, "wait 3"},
                   {[&] {
                        burning = PlayerData::GetString("Aburning").value_or("?");
                        const AdministratorCity& city = *AdministratorCity::admin;
                        burns = city.territories.at(0)->burning;
                        fire = city.territories.at(0)->fire->activeSelf();
                        othersBurn = false;
                        for (std::size_t n = 1; n < city.territories.size(); ++n)
                            othersBurn = othersBurn || city.territories[n]->burning;
                    },
                    "screen"}});
    std::istream terminal(&typist);
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "CityA"}, out, err, &terminal), 0) << err.str();
    const std::string transcript = out.str();
    EXPECT_EQ(drawn, 0);
    EXPECT_THAT(banner, ::testing::EndsWith(": Ennae."));
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Attack/Name = \"Ennae\""));
    EXPECT_THAT(transcript, HasSubstr("scene Amap0 loaded"));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(carried, level);
    EXPECT_TRUE(missionOnMap);
    EXPECT_THAT(transcript, HasSubstr("text Canvas/Win/Title = \"Victory!\""));
    EXPECT_EQ(burning, "0");
    EXPECT_TRUE(burns);
    EXPECT_TRUE(fire);
    EXPECT_FALSE(othersBurn);
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("fault")));
}

}  // namespace
