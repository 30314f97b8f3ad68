// The second tutorial through the player, as a new player walks it: the stick takes the hero to the guide and
// on to the port, the two skip buttons close the talks, and the second saves the step and asks for the third
// tutorial.
#include <sstream>

#include "EngineTest.h"
#include "app/Player.h"

using ::testing::HasSubstr;
using zd::testing::TempDir;

namespace {

TEST(Tutorial1Run, TheStickWalksTheHeroToTheGuideAndToThePortWhoseSkipAsksForTheThirdTutorial) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    dir.write("menu.txt", "wait 1\n");
    std::ostringstream menuOut, err;
    ASSERT_EQ(zd::app::run({"--data", data, "--script", dir.path() + "/menu.txt"}, menuOut, err), 0) << err.str();

    dir.write("walk.txt",
              "stick 0 1\n"
              "wait 5\n"
              "screen\n"
              "tap Canvas/Dialogue/Skip1\n"
              "wait 5\n"
              "screen\n"
              "tap Canvas/PortDialogue/Next\n"
              "tap Canvas/PortDialogue/Skip2\n"
              "wait 1\n");
    std::ostringstream out;
    zd::app::run({"--data", data, "--scene", "tutorial1", "--script", dir.path() + "/walk.txt"}, out, err);
    const std::string transcript = out.str();
    EXPECT_THAT(transcript, ::testing::Not(HasSubstr("(no listener)")));
    const std::size_t guide = transcript.find("] screen tutorial1");
    ASSERT_NE(guide, std::string::npos) << transcript;
    const std::size_t port = transcript.find("] screen tutorial1", guide + 1);
    ASSERT_NE(port, std::string::npos) << transcript;
    const std::string atGuide = transcript.substr(guide, port - guide);
    EXPECT_THAT(atGuide, HasSubstr("text Canvas/Dialogue/Text = \"Welcome home, chief!"));
    EXPECT_THAT(atGuide, HasSubstr("control Canvas/Dialogue/Skip1: button"));
    EXPECT_THAT(transcript.substr(port), HasSubstr("text Canvas/PortDialogue/Text = \"There is my ship."));
    EXPECT_THAT(transcript.substr(port), HasSubstr("scene tutorial2 requested"));
    EXPECT_EQ(transcript.find("scene tutorial2 requested"), transcript.rfind("scene tutorial2 requested"));

    std::ostringstream saves;
    ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
    EXPECT_THAT(saves.str(), HasSubstr("int game = 2"));
}

// The orders a player may walk and tap in: walking on past the guide without his Ok opens the port's talk on
// its own panel beside his, and whichever Ok comes late, or never, "Set sail" stays in reach.
TEST(Tutorial1Run, WalkingOnWithoutTheGuidesOkStillReachesTheThirdTutorial) {
    struct Case {
        const char* order;
        const char* language;
        const char* taps;
    };
    const Case cases[] = {
        {"the guide's Ok after both talks opened", "English",
         "tap Canvas/Dialogue/Skip1\ntap Canvas/PortDialogue/Next\ntap Canvas/PortDialogue/Skip2\n"},
        {"the guide's Ok after the port's second page", "Turkish",
         "tap Canvas/PortDialogue/Next\ntap Canvas/Dialogue/Skip1\ntap Canvas/PortDialogue/Skip2\n"},
        {"the guide's talk never closed", "German", "tap Canvas/PortDialogue/Next\ntap Canvas/PortDialogue/Skip2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        TempDir dir;
        const std::string data = dir.path() + "/data";
        std::ostringstream menuOut, err;
        ASSERT_EQ(zd::app::run({"--data", data, "--language", c.language, "--frames", "2"}, menuOut, err), 0)
            << err.str();
        // The stick held from the start to well past the port's talk.
        dir.write("walk.txt",
                  std::string("stick 0 1\nwait 10\nstick 0 0\nscreen\n") + c.taps + "wait 0.5\nscreen\nwait 2\n");
        std::ostringstream out;
        EXPECT_EQ(
            zd::app::run({"--data", data, "--scene", "tutorial1", "--script", dir.path() + "/walk.txt"}, out, err), 0)
            << err.str();
        const std::string transcript = out.str();
        const std::size_t walked = transcript.find("] screen tutorial1");
        ASSERT_NE(walked, std::string::npos) << transcript;
        const std::string both = transcript.substr(walked, transcript.find("] screen", walked + 1) - walked);
        EXPECT_THAT(both, HasSubstr("control Canvas/Dialogue/Skip1: button"));
        EXPECT_THAT(both, HasSubstr("control Canvas/PortDialogue/Next: button"));
        EXPECT_THAT(transcript.substr(walked), HasSubstr("scene tutorial2 requested"));
        EXPECT_THAT(transcript.substr(walked), HasSubstr("scene tutorial2 loaded"));

        std::ostringstream saves;
        ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
        EXPECT_THAT(saves.str(), HasSubstr("int game = 2"));
    }
}

}  // namespace
