// The monkey: every scene of the content started alone on an empty folder and played by a few hundred random
// actions, each drawn from what the screen offers at that moment (a tap on any control it lists, a stick
// push, a drag, a wait, now and then eight hours of wall clock), through the player a line at a time as a
// player at a terminal would, following the scene changes its taps bring. A logged fault, a line the player
// refuses, a failed exit or a screen left with no way on for 15 s fails the run; planted faults show the check
// catches each.
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "SceneContent.h"
#include "EngineTest.h"
#include "app/Controls.h"
#include "app/Player.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "platform/UI.h"

using namespace zd;
using zd::testing::TempDir;

namespace {

// The monkey's hand, as the player's terminal: asked for a line, it draws the next action from the controls
// on the screen then. Its draws are its own, from its seed.
class Monkey : public std::streambuf {
public:
    Monkey(std::uint64_t seed, int actions) : draws_(seed), left_(actions) {}
    // The actions played so far, as a script the player can run again.
    const std::string& played() const { return played_; }
    // Where the game left the player no way on: a screen without a control of the interface, look after look.
    const std::string& stuck() const { return stuck_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (left_-- <= 0) return traits_type::eof();
        line_ = next() + "\n";
        played_ += line_;
        ++actions_;
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string next() {
        const std::vector<app::Control> on = app::controls();
        look(on);
        const int roll = draws_.range(1, 100);
        if (roll <= 45 && !on.empty()) return "tap " + on[std::size_t(draws_.range(0, int(on.size()) - 1))].path;
        if (roll <= 60 && hasStick(on)) {
            if (draws_.range(1, 4) == 1) return "stick 0 0";
            return "stick " + tenths(draws_.range(-10, 10)) + " " + tenths(draws_.range(-10, 10));
        }
        if (roll <= 70) return "drag " + std::to_string(draws_.range(-300, 300)) + " " +
                               std::to_string(draws_.range(-300, 300));
        if (roll <= 98) return "wait " + tenths(draws_.range(1, 50));
        return "clock +8h";
    }
    // A scene may hide its interface a while (a load, the sword's scene in the lesson); as long as a player's
    // patience is it stuck.
    void look(const std::vector<app::Control>& on) {
        bool way = false;
        for (const app::Control& c : on) way = way || std::string(c.kind) != "scene object";
        if (way) {
            wayGone_ = -1;
            return;
        }
        if (wayGone_ < 0) wayGone_ = Time::unscaledTime;
        if (Time::unscaledTime - wayGone_ >= kPatience && stuck_.empty())
            stuck_ = "stuck in " + Engine::current().sceneName() + " before action " + std::to_string(actions_ + 1) +
                     ": no control of the interface on the screen for " + std::to_string(int(kPatience)) + " s" +
                     (Time::timeScale == 0 ? ", and time stands still" : "");
    }
    static constexpr double kPatience = 15;
    static bool hasStick(const std::vector<app::Control>& on) {
        for (const app::Control& c : on)
            if (std::string(c.kind) == "stick") return true;
        return false;
    }
    static std::string tenths(int n) {
        std::string s = n < 0 ? "-" : "";
        n = n < 0 ? -n : n;
        return s + std::to_string(n / 10) + "." + std::to_string(n % 10);
    }

    RandomSource draws_;
    int left_;
    int actions_ = 0;
    double wayGone_ = -1;   // when the screen last lost its last control of the interface
    std::string line_, played_, stuck_;
};

struct MonkeyRun {
    std::string scene;
    std::uint64_t seed;
    int exit;
    std::string transcript, errors, played, stuck;
};

// One scene started alone on an empty folder, played by the monkey of that seed (the game's own seed too).
MonkeyRun playMonkey(const std::string& content, const std::string& scene, std::uint64_t seed, int actions) {
    TempDir dir;
    Monkey hand(seed, actions);
    std::istream terminal(&hand);
    std::ostringstream out, err;
    const int exit = app::run({"--content", content, "--data", dir.path() + "/data", "--scene", scene, "--seed",
                               std::to_string(seed), "--now", "2026-12-25T18:00:00"},
                              out, err, &terminal);
    return {scene, seed, exit, out.str(), err.str(), hand.played(), hand.stuck()};
}

// What went wrong in a run, for a person to replay: none when it played clean.
std::string complaints(const MonkeyRun& r) {
    std::string c;
    if (r.exit != 0) c += "exit status " + std::to_string(r.exit) + "\n";
    if (!r.errors.empty()) c += "errors:\n" + r.errors;
    if (!r.stuck.empty()) c += r.stuck + "\n";
    std::istringstream lines(r.transcript);
    for (std::string l; std::getline(lines, l);)
        if (l.find("] fault: ") != std::string::npos) c += l + "\n";
    if (c.empty()) return c;
    // The transcript's end, where the fault shows in context.
    std::vector<std::string> tail;
    std::istringstream again(r.transcript);
    for (std::string l; std::getline(again, l);) {
        tail.push_back(l);
        if (tail.size() > 40) tail.erase(tail.begin());
    }
    c += "the transcript's last lines:\n";
    for (const std::string& l : tail) c += l + "\n";
    c += "to replay: tools/play --data /tmp/empty --scene " + r.scene + " --seed " + std::to_string(r.seed) +
         " --now 2026-12-25T18:00:00 --script monkey.txt, where monkey.txt holds:\n" + r.played;
    return c;
}

constexpr int kActions = 500;

class MonkeyLongRun : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(MonkeyLongRun, PlaysWithoutAFault) {
    const auto& [scene, seed] = GetParam();
    const MonkeyRun r = playMonkey(ZD_CONTENT_DIR, scene, std::uint64_t(seed), kActions);
    if (const std::string c = complaints(r); !c.empty()) ADD_FAILURE() << c;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyLongRun,
                         ::testing::Combine(::testing::ValuesIn(zd::testing::contentNames("scenes")),
                                            ::testing::Values(1, 2, 3)),
                         [](const ::testing::TestParamInfo<MonkeyLongRun::ParamType>& p) {
                             return std::get<0>(p.param) + "_seed" + std::to_string(std::get<1>(p.param));
                         });

// The planted faults: a scene's door to a hall, where a button opens a box whose own button does the harm. The
// monkey must get there through a scene change and a panel, and the same check must fail.
class Doorway : public Behaviour {
public:
    std::string scene;
    void go() { SceneManager::LoadSceneAsync(scene); }
};

class Snare : public Behaviour {
public:
    Ref<GameObject> box;
    Ref<GameObject> canvas;
    void open() { box->SetActive(true); }
    void spring() { throw std::runtime_error("the planted fault"); }
    // The game stops with nothing on the screen to go on from.
    void freeze() {
        Time::timeScale = 0;
        canvas->SetActive(false);
    }
};

}  // namespace

ZD_REGISTER(Doorway) {
    ZD_FIELD(scene);
    ZD_METHOD(go);
}
ZD_REGISTER(Snare) {
    ZD_FIELD(box);
    ZD_FIELD(canvas);
    ZD_METHOD(open);
    ZD_METHOD(spring);
    ZD_METHOD(freeze);
}

namespace {

TEST(Monkey, FailsOnAPlantedFault) {
    struct Case {
        const char* harm;        // the box's button's method
        const char* complaint;   // what the check must say
    };
    const Case cases[] = {
        {"spring", "exit status 3\n"},
        {"spring", "the planted fault"},
        {"freeze", "stuck in Hall before action "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.harm);
        TempDir content;
        content.write("scenes/Menu.json", R"j({"objects": [
            {"name": "Door", "components": [{"type": "Doorway", "scene": "Hall"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Enter", "components": [{"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Door", "method": "go"}]}]}]}]})j");
        content.write("scenes/Hall.json", std::string(R"j({"objects": [
            {"name": "Snare", "components": [{"type": "Snare", "box": "Canvas/Box", "canvas": "Canvas"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Open", "position": [0, -200, 0], "components": [{"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Snare", "method": "open"}]}]},
              {"name": "Box", "active": false, "position": [0, 200, 0], "children": [
                {"name": "Harm", "components": [{"type": "Image"},
                  {"type": "Button", "onClick": [{"target": "Snare", "method": ")j") +
                                                c.harm + R"j("}]}]}]}]}]})j");
        // A clean start of the same folder, so the check does not fail on the fixture itself.
        if (const std::string clean = complaints(playMonkey(content.path(), "Menu", 1, 1)); !clean.empty())
            ADD_FAILURE() << clean;
        const MonkeyRun r = playMonkey(content.path(), "Menu", 1, 60);
        EXPECT_THAT(r.played, ::testing::HasSubstr("tap Canvas/Box/Harm\n"));
        EXPECT_THAT(complaints(r), ::testing::HasSubstr(c.complaint));
    }
}

}  // namespace
