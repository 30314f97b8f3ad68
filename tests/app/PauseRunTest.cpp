// The pause tapped while a panel is still scaling out, as a quick player does: the pause panel stays up over
// the frozen game and its resume lets the game run again, on a raid map with the castle's panel and the
// pause's own close, and in a dungeon.
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

TEST(PauseRun, ThePauseTappedAsAPanelClosesStaysUpAndResumes) {
    struct Case {
        const char* scene;
        const char* how;
        std::string script;   // ends with the pause tapped within the close's 0.2 s
        const char* resume;
        const char* hudPause;
    };
    const Case cases[] = {
        {"tutorial0", "the castle's panel closed, then the pause",
         "wait 1\ntap Canvas/Bottom/Third/ToStr\nwait 1\ntap CastleNorth/Body\nwait 1\ntap Canvas/Castle/Close\n"
         "tap Canvas/Top/Str/Pause\n",
         "Canvas/Pause/Resume", "Canvas/Top/Str/Pause"},
        {"Amap0", "resumed, then paused again",
         "wait 1\ntap Canvas/Top/Str/Pause\nwait 1\ntap Canvas/Pause/Resume\ntap Canvas/Top/Str/Pause\n",
         "Canvas/Pause/Resume", "Canvas/Top/Str/Pause"},
        {"dungeon1", "resumed, then paused again",
         "wait 1\ntap Canvas/Top/Pause\nwait 1\ntap Canvas/Pause/Resume\ntap Canvas/Top/Pause\n",
         "Canvas/Pause/Resume", "Canvas/Top/Pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.how);
        TempDir dir;
        dir.write("s.txt", c.script + "wait 2\nscreen\ntap " + c.resume + "\nwait 1\nscreen\n");
        std::ostringstream out, err;
        ASSERT_EQ(zd::app::run({"--data", dir.path() + "/data", "--scene", c.scene, "--script", dir.path() + "/s.txt"},
                               out, err),
                  0)
            << err.str() << out.str();
        const std::string run = out.str();
        const std::size_t paused = run.find("] screen "), resumed = run.find("] screen ", paused + 1);
        ASSERT_NE(resumed, std::string::npos) << run;
        // Frozen, with the panel to resume from; then the head-up display is back to play on.
        const std::string frozen = run.substr(paused, resumed - paused), again = run.substr(resumed);
        EXPECT_THAT(frozen, HasSubstr("control " + std::string(c.resume) + ": button"));
        EXPECT_THAT(again, HasSubstr("control " + std::string(c.hudPause) + ": button"));
        EXPECT_THAT(again, Not(HasSubstr("control " + std::string(c.resume) + ":")));
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
