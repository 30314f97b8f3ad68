// The stick pushed again in the frame its old push lifts and the city gives way to the menu: the finger goes
// where the stick stood, as on a phone, and the line is played, not refused.
#include <sstream>
#include <string>

#include "EngineTest.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using zd::testing::TempDir;

namespace {

TEST(StickRun, AStickPushAsTheSceneGoesIsPlayedWhereTheStickStood) {
    TempDir dir;
    // The menu loads in the third frame after its tap: the one the held push lifts in.
    dir.write("s.txt", "wait 2\nstick 0 1\nwait 1\ntap Canvas/Top/Pause\nwait 1\ntap Canvas/Pause/Menu\nframes 2\n"
                       "stick 0.1 -0.4\nwait 1\nstick 0 0\n");
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", dir.path() + "/data", "--scene", "CityA", "--script", dir.path() + "/s.txt"},
                           out, err),
              0)
        << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_THAT(out.str(), HasSubstr("] scene Menu loaded\n"));
}

}  // namespace
