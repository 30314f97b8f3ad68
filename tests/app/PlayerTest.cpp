// The headless player end to end on a small content folder: a script taps a button, waits and looks at
// the screen; the same script and seed give the same transcript; a bad line is named.
#include <sstream>

#include "EngineTest.h"
#include "app/Player.h"
#include "platform/Audio.h"
#include "platform/TypeRegistry.h"
#include "platform/UI.h"

using namespace zd;
using zd::testing::TempDir;
using ::testing::HasSubstr;

namespace {

class Counter : public Behaviour {
public:
    Ref<Text> label;
    Ref<AudioSource> source;
    Ref<AudioClip> click;
    int count = 0;
    void press() {
        label->text = "pressed " + std::to_string(++count) + " roll " + std::to_string(Random::Range(1, 6));
        source->PlayOneShot(click, 2);
    }
};

}  // namespace

ZD_REGISTER(Counter) {
    ZD_FIELD(label);
    ZD_FIELD(source);
    ZD_FIELD(click);
    ZD_METHOD(press);
}

namespace {

const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        d.write("assets/AudioClip.json", R"j({"click": {"length": 0.2}})j");
        d.write("scenes/Menu.json", R"j({"objects": [
            {"name": "Admin", "components": [{"type": "AudioSource"}, {"type": "AudioListener"},
              {"type": "Counter", "label": "Canvas/Label", "source": "Admin", "click": "click"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Label", "components": [{"type": "Text", "text": "ready"}]},
              {"name": "Go", "position": [0, -200, 0], "components": [{"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Admin", "method": "press"}]}]}]}]})j");
        d.write("script.txt", "wait 0.5\ntap Canvas/Go\nwait 1  # let it settle\nscreen\ntap Go\nquit\nwait 100\n");
        d.write("bad.txt", "wait 1\ntap Canvas/Nowhere\n");
        return true;
    }();
    return d;
}

int play(const std::vector<std::string>& extra, std::string& out, std::string& err) {
    std::vector<std::string> args = {"--content", content().path(), "--data", content().path() + "/data",
                                     "--now", "2026-12-25T18:00:00"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream o, e;
    const int code = zd::app::run(args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

TEST(PlayerRun, AScriptGivesTheSameTranscriptTwice) {
    std::string out1, err1, out2, err2;
    ASSERT_EQ(play({"--seed", "9", "--script", content().path() + "/script.txt"}, out1, err1), 0) << err1;
    ASSERT_EQ(play({"--seed", "9", "--script", content().path() + "/script.txt"}, out2, err2), 0) << err2;
    EXPECT_EQ(out1, out2);
    EXPECT_THAT(out1, HasSubstr("scene Menu loaded"));
    EXPECT_THAT(out1, HasSubstr("text Canvas/Label = \"ready\""));
    EXPECT_THAT(out1, HasSubstr("text Canvas/Label = \"pressed 1 roll"));
    EXPECT_THAT(out1, HasSubstr("text Canvas/Label = \"pressed 2 roll"));
    EXPECT_THAT(out1, HasSubstr("sound "));
    EXPECT_THAT(out1, HasSubstr("screen Menu"));
    EXPECT_THAT(out1, ::testing::Not(HasSubstr("[  100")));   // quit ended the script
    EXPECT_EQ(err1, "");
}

TEST(PlayerRun, ABadLineIsAnErrorNamingIt) {
    std::string out, err;
    EXPECT_EQ(play({"--script", content().path() + "/bad.txt"}, out, err), 2);
    EXPECT_THAT(err, HasSubstr("line 2: no active control 'Canvas/Nowhere'"));
    std::ostringstream script;
    EXPECT_NE(play({"--script", content().path() + "/missing.txt"}, out, err), 0);
    EXPECT_THAT(err, HasSubstr("cannot read the script"));
}

}  // namespace
