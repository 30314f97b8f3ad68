// The real menu through the player: a first run on an empty data folder in Turkish, the way to the first
// chapter, and the new-game save it leaves.
#include <sstream>

#include "EngineTest.h"
#include "app/Player.h"

using zd::testing::TempDir;
using ::testing::HasSubstr;

namespace {

TEST(MenuRun, AFirstRunLeadsToTheFirstChapterAndLeavesTheNewGameSave) {
    TempDir dir;
    dir.write("menu.txt",
              "wait 1\n"
              "tap Canvas/Welcome/Continue\n"
              "wait 0.5\n"
              "tap Canvas/Menu/Play\n"
              "wait 0.5\n"
              "tap Canvas/Chapters/Chapter1\n"
              "wait 0.2\n");
    const std::string data = dir.path() + "/data";
    std::ostringstream out, err;
    zd::app::run({"--data", data, "--language", "Turkish", "--now", "2026-12-25T18:00:00", "--script",
                  dir.path() + "/menu.txt"},
                 out, err);
    EXPECT_THAT(out.str(), HasSubstr("scene tutorial0 requested"));
    EXPECT_THAT(out.str(), HasSubstr("text Canvas/Loading/Percent = \"0%\""));

    std::ostringstream saves, saveErr;
    EXPECT_EQ(zd::app::run({"saves", "--data", data}, saves, saveErr), 0) << saveErr.str();
    EXPECT_THAT(saves.str(), HasSubstr("int gems = 96468992"));
    EXPECT_THAT(saves.str(), HasSubstr("int language = 9"));
    EXPECT_THAT(saves.str(), HasSubstr("text ATimeBuild = \"12/25/2026 6:00:00 PM\""));
    EXPECT_THAT(saves.str(), HasSubstr("bag 15 = \"void\""));
}

}  // namespace
