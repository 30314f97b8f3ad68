// The headless player end to end on a small content folder: a script taps a button, waits and looks at
// the screen; the same script and seed give the same transcript; a bad line is named; any scene can start a
// run; the exit status tells a clean run from a faulted one; bad input is refused and leaves the save alone.
#include <filesystem>
#include <fstream>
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

// Runs the whole player inside the test process on a small content folder and judges it by its
// exit status, its transcript and its error text. The behaviours here are registered by name, so
// that the JSON scenes can attach them and their buttons can call them; what they do shows as
// label text, sound or a fault. content() writes the folder once and play() runs the player on it
// with common arguments. The tests share that folder and the save data in it, so what one run
// leaves there is present for the next.
class Counter : public Behaviour {
public:
    Ref<Text> label;
    Ref<AudioSource> source;
    Ref<AudioClip> click;
    int count = 0;
    void press() {
        // The count tells one tap from the next, and the roll brings the game's random draws into
        // the transcript, so two runs of one seed can only match if the draws repeat too.
        label->text = "pressed " + std::to_string(++count) + " roll " + std::to_string(Random::Range(1, 6));
        source->PlayOneShot(click, 2);
    }
};

// Requests a scene by name, as a chapter button does; writes a save value first.
class Loader : public Behaviour {
public:
    std::string scene;
    // In Lobby the scene is Nowhere, which has no file, so a tap on Leave ends in a fault.
    void go() { SceneManager::LoadSceneAsync(scene); }
};

// Counts the fingers it sees and how far apart the first two are, each frame.
class Fingers : public Behaviour {
public:
    Ref<Text> label;
    void Update() override {
        // With any other number of touches the label keeps its last text, so the distance stays
        // readable after the fingers lift.
        if (Input::touchCount() != 2) return;
        label->text = "apart " + toText((Input::GetTouch(0).position - Input::GetTouch(1).position).magnitude());
    }
};

}  // namespace

// The scenes find these members by the names registered here: a renamed field or method must be
// renamed in the JSON too. The count is left out, so a scene cannot set it and it starts from 0.
ZD_REGISTER(Counter) {
    ZD_FIELD(label);
    ZD_FIELD(source);
    ZD_FIELD(click);
    ZD_METHOD(press);
}
ZD_REGISTER(Loader) {
    ZD_FIELD(scene);
    ZD_METHOD(go);
}
ZD_REGISTER(Fingers) { ZD_FIELD(label); }

namespace {

const TempDir& content() {
    static TempDir d;
    // The initializer of a static local runs once, on the first call, so later calls return the
    // folder without writing the files again. The files that tests add afterwards stay in it as
    // well.
    [[maybe_unused]] static bool once = [] {
        d.write("assets/AudioClip.json", R"j({"click": {"length": 0.2}})j");
        d.write("scenes/Menu.json", R"j({"objects": [
            {"name": "Admin", "components": [{"type": "AudioSource"}, {"type": "AudioListener"},
              {"type": "Counter", "label": "Canvas/Label", "source": "Admin", "click": "click"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Label", "components": [{"type": "Text", "text": "ready"}]},
              {"name": "Go", "position": [0, -200, 0], "components": [{"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Admin", "method": "press"}]}]}]}]})j");
        // Each object here gives the screen listing something to show: Note a real line break and
        // quotes to escape, Tick an inactive child, Locked a button that cannot be pressed. The
        // raw string passes the backslashes through, so it is the JSON reader that turns them into
        // the line break and the quotes.
        d.write("scenes/Lobby.json", R"j({"objects": [
            {"name": "Loader", "components": [{"type": "Loader", "scene": "Nowhere"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Note", "components": [{"type": "Text", "text": "two\nlines \"quoted\""}]},
              {"name": "Pinch", "components": [{"type": "Text"}, {"type": "Fingers", "label": "Canvas/Pinch"}]},
              {"name": "Leave", "position": [0, -200, 0], "components": [{"type": "Image", "sprite": "Door"},
                {"type": "Button", "onClick": [{"target": "Loader", "method": "go"}]}], "children": [
                  {"name": "Tick", "active": false, "components": [{"type": "Image"}]},
                  {"name": "Label", "components": [{"type": "Text", "text": "Leave"}]}]},
              {"name": "Locked", "position": [0, 200, 0], "components": [{"type": "Image"},
                {"type": "Button", "interactable": false}]}]}]})j");
        d.write("assets/Sprite.json", R"j({"Door": {}})j");
        std::string deep;
        // 30000 levels, none of them closed: the reader has to stop at its depth limit of 256,
        // long before it could reach the end of the text.
        for (int i = 0; i < 30000; ++i) deep += "{\"name\": \"n\", \"children\": [";
        d.write("deep/scenes/Menu.json", "{\"objects\": [" + deep);
        // Go is tapped first by its full path and then by its bare name, and both must find the
        // button. The wait after quit is there to show that it is not played.
        d.write("script.txt", "wait 0.5\ntap Canvas/Go\nwait 1  # let it settle\nscreen\ntap Go\nquit\nwait 100\n");
        d.write("bad.txt", "wait 1\ntap Canvas/Nowhere\n");
        return true;
    }();
    return d;
}

int play(const std::vector<std::string>& extra, std::string& out, std::string& err) {
    std::vector<std::string> args = {"--content", content().path(), "--data", content().path() + "/data",
                                     "--now", "2026-12-25T18:00:00"};
    // The extra arguments come after the common ones, and a test may repeat a flag: the refusal
    // cases pass their own --content, --data or --now and count on the later value being used.
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream o, e;
    const int code = zd::app::run(args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

TEST(PlayerRun, AScriptGivesTheSameTranscriptTwice) {
    std::string out1, err1, out2, err2;
    // Both runs use the same data folder, so the second starts from whatever the first one saved
    // and must still give an equal transcript.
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
    // A refused script line ends the run with status 2, and the message gives the script's path
    // and the line, counted from 1.
    EXPECT_EQ(play({"--script", content().path() + "/bad.txt"}, out, err), 2);
    EXPECT_THAT(err, HasSubstr(content().path() + "/bad.txt:2: no active control 'Canvas/Nowhere'"));
    std::ostringstream script;
    EXPECT_NE(play({"--script", content().path() + "/missing.txt"}, out, err), 0);
    EXPECT_THAT(err, HasSubstr("cannot read the script"));
}

}  // namespace

namespace {

TEST(PlayerRun, AnySceneCanStartARunAndScreenListsItsControls) {
    std::string out, err;
    std::ofstream(content().path() + "/look.txt") << "screen\npinch 120\npinch -80\n";
    ASSERT_EQ(play({"--scene", "Lobby", "--script", content().path() + "/look.txt"}, out, err), 0) << err;
    EXPECT_THAT(out, HasSubstr("scene Lobby loaded"));
    EXPECT_THAT(out, HasSubstr("text Canvas/Note = \"two\\nlines \\\"quoted\\\"\"\n"));   // one event a line
    EXPECT_THAT(out, HasSubstr("control Canvas/Leave: button, picture Door\n"
                               "             Tick: hidden\n"));
    EXPECT_THAT(out, HasSubstr("control Canvas/Locked: button, not interactable\n"));
    EXPECT_THAT(out, HasSubstr("text Canvas/Pinch = \"apart 200\"\n"));
    EXPECT_THAT(out, HasSubstr("text Canvas/Pinch = \"apart 320\"\n"));   // 200 + 120 in one frame
    // The second pinch, -80, starts wide at 200 + 80 = 280 and closes to 200, where the first
    // opened from 200 to 320.
    EXPECT_THAT(out, HasSubstr("text Canvas/Pinch = \"apart 200\"\n"));
    EXPECT_THAT(out, HasSubstr("text Canvas/Pinch = \"apart 280\"\n"));   // 280 - 80: never crossing
    // Canvas/Label is in Menu alone, so its absence shows that Lobby was started directly. Lobby's
    // own label has the path Canvas/Leave/Label, which does not match.
    EXPECT_THAT(out, ::testing::Not(HasSubstr("Canvas/Label")));
}

TEST(PlayerRun, TheExitStatusTellsAFaultedRunFromACleanOne) {
    std::string out, err;
    // The wait gives the load that the tap requests some frames to fail in before the script ends.
    std::ofstream(content().path() + "/leave.txt") << "tap Canvas/Leave\nwait 0.2\n";
    // The script itself plays to its end here. Status 3 reports the fault logged on the way, apart
    // from the 2 given for refused input.
    EXPECT_EQ(play({"--scene", "Lobby", "--script", content().path() + "/leave.txt"}, out, err), 3);
    EXPECT_THAT(out, HasSubstr("fault: scene Nowhere: scenes/Nowhere.json: no such content file"));
    EXPECT_EQ(play({"--scene", "Lobby", "--frames", "5"}, out, err), 0) << err;
}

// Each bad input is refused with its own message, and the save files stay as they were.
TEST(PlayerRun, BadInputIsRefusedClearlyAndLeavesTheSaveAlone) {
    const std::string dir = content().path();
    const std::string data = dir + "/data";
    std::string out, err;
    // A good run comes first so that there is a data folder to compare, even when this test runs
    // alone: directory_iterator throws on a folder that does not exist.
    ASSERT_EQ(play({"--script", dir + "/script.txt"}, out, err), 0) << err;
    std::filesystem::create_directories(dir + "/folder");
    std::ofstream(dir + "/plain") << "x";
    std::ofstream(dir + "/long.txt") << "tap " << std::string(10'000'000, 'p') << "\n";
    std::ofstream(dir + "/late.txt") << "clock +2d\n";
    // Joins the name and the raw bytes of each file in the data folder, so a file added, removed
    // or changed makes the text differ.
    auto snapshot = [&] {
        std::string all;
        for (auto& f : std::filesystem::directory_iterator(data)) {
            std::ifstream in(f.path(), std::ios::binary);
            all += f.path().filename().string() + std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    };
    const std::string before = snapshot();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Status 1 is for content that is found but cannot be read, 2 for a bad argument or script
    // line. In the clock case the run starts at noon a day before the last allowed date, so two
    // days more go past it.
    const Case cases[] = {
        {{"--content", dir + "/deep"}, 1, "scenes/Menu.json: nested more than 256 levels deep"},
        {{"--scene", "Nowhere"}, 2, "no scene 'Nowhere' in the content folder " + dir},
        {{"--scene", "../Menu"}, 2, "no scene '../Menu' in the content folder"},
        {{"--script", dir + "/folder"}, 2, "is a folder, not a file of actions"},
        {{"--data", dir + "/plain"}, 2, "is a file, not a folder"},
        {{"--language", "Turkis"}, 2, "the game's ten are Chinese, English"},
        {{"--script", dir + "/long.txt"}, 2, "no active control 'pppp"},
        {{"--now", "9999-12-30T12:00:00", "--script", dir + "/late.txt"}, 2, "the clock would pass 12/31/9999"},
        {{"--memory", "99999999999999"}, 2, "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(play(c.args, out, err), c.code);
        EXPECT_THAT(err, HasSubstr(c.message));
        // The ten million letters of the long tap must not be echoed whole.
        EXPECT_LT(err.size(), 3000u);
        // Compared after each case, so a changed save is reported under the case that changed it.
        EXPECT_EQ(snapshot(), before);
    }
    std::ostringstream o, e;
    // Calls run directly, as play() would put its own flags before the command. The file given as
    // a folder must be refused, not listed as a folder without saves.
    EXPECT_EQ(zd::app::run({"saves", "--data", dir + "/plain"}, o, e), 2);
    EXPECT_THAT(e.str(), HasSubstr("is a file, not a folder"));
    EXPECT_THAT(o.str(), ::testing::Not(HasSubstr("(no file)")));
}

}  // namespace

namespace {

TEST(PlayerRun, AtATerminalEachActionIsAskedForAndPlayedInTurn) {
    // Unlike in a script, a bad line here is reported and the next one is still read, so the run
    // ends with 0. All lines count towards the number in the message: help is 1 and wait 2, so the
    // bad tap is input:3 and jump input:4.
    std::istringstream terminal("help\nwait 0.5\ntap Canvas/Nowhere\njump\ntap Canvas/Go\nquit\nwait 100\n");
    std::ostringstream out, err;
    const std::vector<std::string> args = {"--content", content().path(), "--data", content().path() + "/data"};
    EXPECT_EQ(zd::app::run(args, out, err, &terminal), 0);
    EXPECT_THAT(out.str(), HasSubstr("'help' lists them"));
    // The prompt is written without a line break, so the answer to help follows it on the same
    // line.
    EXPECT_THAT(out.str(), HasSubstr("> actions, one a line"));
    EXPECT_THAT(out.str(), HasSubstr("pinch D "));
    EXPECT_THAT(out.str(), HasSubstr("text Canvas/Label = \"pressed 1 roll"));   // played after the bad lines
    EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("[  100")));
    EXPECT_THAT(err.str(), HasSubstr("input:3: no active control 'Canvas/Nowhere'"));
    EXPECT_THAT(err.str(), HasSubstr("input:4: unknown action 'jump'"));
}

}  // namespace
