// The escort mission on the first map through the player: 12 s in, the column has set out and the mission
// panel says so.
#include <sstream>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "app/Player.h"
#include "core/PlayerData.h"
#include "platform/FileSystem.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

TEST(MissionMapRun, TwelveSecondsIntoAnEscortTheMissionPanelSaysTheColumnSetsOut) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    // A new game's save with the city's escort mission on its first territory.
    zd::testing::newGameSave(data, [] {
        PlayerData::SetInt("missionTypeA", 3);
        PlayerData::SetInt("missionPlaceA", 0);
    });
    dir.write("escort.txt", "wait 12\nscreen\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", "Amap0", "--script", dir.path() + "/escort.txt"}, out, err), 0)
        << out.str() << err.str();
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("(no listener)")));
    const std::size_t screen = transcript.find("] screen Amap0");
    ASSERT_NE(screen, std::string::npos) << transcript;
    EXPECT_THAT(transcript.substr(screen),
                HasSubstr("text MissionEscort/Canvas/Mission/Text = \"An enemy column has set out from its castle to "
                          "seize the caravan! Defend it.\""));
    EXPECT_THAT(transcript.substr(screen), HasSubstr("control MissionEscort/Canvas/Mission/Ok: button"));
    EXPECT_THAT(transcript.substr(screen), HasSubstr("text Canvas/Top/Mission/Text = \"Escort the caravan.\""));
    EXPECT_THAT(transcript, Not(HasSubstr("fault")));
}

}  // namespace
