// Every raid map and the duel played through the player for ten minutes of game time with the largest army a
// played game reaches: 24 troops (the six of a new game and two for each of the nine houses) of all seven
// types, trained to level 10, two companions and a hero of level 10. The battles run their course with no fault.
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "RaidMaps.h"
#include "app/Player.h"
#include "core/PlayerData.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

// On a raid map the opening box is read and the hero walks to the portal, away from the castles, so the
// enemy's columns meet his army on the way; the duel starts its fight by itself.
std::string longRunScript(const std::string& scene) {
    const std::string tenMinutes = "wait 600\nscreen\n";
    if (scene == "Duel") return tenMinutes;
    return "wait 1.5\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Next\n"
           "tap Canvas/Dialogue/Ok\n"
           "wait 0.5\n"
           "tap Portal\n"
           "tap Canvas/PlacePanel/Travel\n" +
           tenMinutes;
}

std::vector<std::string> longRunScenes() {
    std::vector<std::string> scenes = zd::testing::raidMaps();
    scenes.push_back("Duel");
    return scenes;
}

class LongRun : public ::testing::TestWithParam<std::string> {};

TEST_P(LongRun, TenMinutesWithAFullArmyOfTwentyFourRunWithoutAFault) {
    const std::string scene = GetParam();
    TempDir dir;
    const std::string data = dir.path() + "/data";
    zd::testing::newGameSave(data, [] {
        PlayerData::SetInt("game", 3);
        PlayerData::SetInt("playerLevel", 10);
        PlayerData::SetInt("AarmySize", 24);
        PlayerData::SetString("AkorlansLevels", "10,10,10,10,10,10,10");
        PlayerData::SetString("AkorlansWarriors", "4,4,4,3,3,3,3");
        PlayerData::SetInt("companion1", 0);
        PlayerData::SetInt("companion2", 3);
    });
    dir.write("long.txt", longRunScript(scene));
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", scene, "--script", dir.path() + "/long.txt"}, out, err), 0)
        << err.str();
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, HasSubstr("scene " + scene + " loaded"));
    const std::size_t mustered = transcript.find("text Canvas/Top/Attackers = \"24/24\"");
    ASSERT_NE(mustered, std::string::npos) << transcript;
    if (scene == "Duel") {
        // The duel was fought to its end.
        EXPECT_THAT(transcript.substr(mustered), HasSubstr("sound DuelBattlecry"));
    } else {
        // The army met the enemy's columns (every foe that falls pays the raid's gold), and the map was still in
        // play at the end.
        EXPECT_THAT(transcript.substr(mustered), HasSubstr("text Canvas/Top/Gold = "));
        EXPECT_THAT(transcript, Not(HasSubstr("scene CityA requested")));
    }
    EXPECT_THAT(transcript, Not(HasSubstr("fault")));
    EXPECT_THAT(err.str(), Not(HasSubstr("fault")));
}

INSTANTIATE_TEST_SUITE_P(EveryMapAndTheDuel, LongRun, ::testing::ValuesIn(longRunScenes()),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
