// The mission board and the dwellers' talk through the player: a city left open past the mission moment and
// opened again from the menu draws a mission and schedules its reminders; a walk up to a dweller offers the
// talk, whose button opens the dweller's options.
#include <sstream>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "app/Player.h"
#include "core/PlayerData.h"
#include "platform/DateTime.h"
#include "platform/FileSystem.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

// A data folder with a new game's save in phase 5, the castle's first step done, the mission moment at the
// start of the run plus 12 hours.
void savedCity(const std::string& data) {
    zd::testing::newGameSave(data, [] {
        PlayerData::SetInt("game", 5);
        PlayerData::SetInt("Acastel", 1);
        PlayerData::SetString("ATimeMission", zd::DateTime(2026, 12, 26, 6, 0, 0).ToString());
    });
}

std::string play(const TempDir& dir, const std::string& data, const std::string& script, int& code) {
    dir.write("script.txt", script);
    std::ostringstream out, err;
    code = zd::app::run({"--data", data, "--now", "2026-12-25T18:00:00", "--script", dir.path() + "/script.txt"}, out,
                        err);
    return out.str() + err.str();
}

TEST(MissionRun, TheCityOpenedAgainPastTheMissionMomentDrawsAndSchedulesBothReminders) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    savedCity(data);
    int code = 0;
    const std::string out = play(dir, data,
                                 "tap Canvas/Menu/Play\nwait 0.5\ntap Canvas/Chapters/Chapter1\nwait 3\n"
                                 "clock +13h\n"
                                 "tap Canvas/Top/Pause\nwait 1\ntap Canvas/Pause/Menu\nwait 3\n"
                                 "tap Canvas/Menu/Play\nwait 0.5\ntap Canvas/Chapters/Chapter1\nwait 3\n"
                                 "screen\nquit\n",
                                 code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_THAT(out, HasSubstr("notification in 43200 s: Zidadoz: You have a new mission."));
    EXPECT_THAT(out, HasSubstr("notification in 14400 s: Zidadoz: Your ship is ready."));
    EXPECT_THAT(out, Not(HasSubstr("fault")));
}

TEST(MissionRun, AWalkUpToADwellerOffersTheTalkAndItsButtonOpensTheOptions) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    savedCity(data);
    int code = 0;
    const std::string out = play(dir, data,
                                 "tap Canvas/Menu/Play\nwait 0.5\ntap Canvas/Chapters/Chapter1\nwait 3\n"
                                 "stick 0 1\nwait 2\nstick 0 0\nscreen\n"
                                 "tap Canvas/Bottom/Talk\nwait 0.5\nscreen\nquit\n",
                                 code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_THAT(out, HasSubstr("Canvas/Bottom/Talk"));
    EXPECT_THAT(out, HasSubstr("Canvas/TalkOptions/Speak"));
    EXPECT_THAT(out, HasSubstr("Canvas/TalkOptions/BlackMarket"));
    EXPECT_THAT(out, Not(HasSubstr("fault")));
}

}  // namespace
