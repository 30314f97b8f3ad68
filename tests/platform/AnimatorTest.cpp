// Animators: the state that bools pick, direct playback, clip events at their times on every component that
// has the method, frozen by a time scale of 0, and clip and controller tables refused when wrong.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Animator.h"
#include "platform/TypeRegistry.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Frames of 1/64 s, so clip times add up exactly.
constexpr int kFps = 64;
constexpr double kFrame = 1.0 / kFps;

std::vector<std::string> heard;

std::string at(const std::string& what) {
    return what + "@" + std::to_string(int(Time::frameCount));
}

class Swordsman : public Behaviour {
public:
    void weaponOn() { heard.push_back(at("weaponOn")); }
    void weaponOff() { heard.push_back(at("weaponOff")); }
    void Step() { heard.push_back(at("Step")); }
    void hit(int n) { heard.push_back(at("hit" + std::to_string(n))); }
    void broken() { throw std::runtime_error("handler broke"); }
};

// A second receiver on the same object, switched off: events reach it all the same.
class Sound : public Behaviour {
public:
    void weaponOn() { heard.push_back(at("sound.weaponOn")); }
};

// Turns the object off from inside an event.
class Vanisher : public Behaviour {
public:
    void weaponOn() { gameObject()->SetActive(false); }
};

}  // namespace

ZD_REGISTER(Swordsman) {
    ZD_METHOD(weaponOn);
    ZD_METHOD(weaponOff);
    ZD_METHOD(Step);
    ZD_METHOD(hit);
    ZD_METHOD(broken);
}
ZD_REGISTER(Sound) { ZD_METHOD(weaponOn); }
ZD_REGISTER(Vanisher) { ZD_METHOD(weaponOn); }

namespace {

const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        // Event frames at 64 fps: an event at t fires in the frame whose step starts at t,
        // frame 1 being the state's first (t = 0).
        d.write("assets/AnimationClip.json", R"j({
            "Stand": {"length": 1, "loop": true},
            "Swing": {"length": 0.5, "events": [{"time": 0.25, "method": "weaponOff"},
                                                 {"time": 0.125, "method": "weaponOn"},
                                                 {"time": 0.5, "method": "hit", "int": 3}]},
            "Walk": {"length": 0.25, "loop": true, "events": [{"time": 0, "method": "Step"},
                                                              {"time": 0.25, "method": "hit", "int": 9}]},
            "Fall": {"length": 0.5},
            "Broken": {"length": 1, "events": [{"time": 0, "method": "broken"}, {"time": 0, "method": "Step"}]},
            "Lonely": {"length": 1, "events": [{"time": 0, "method": "nobodyHasThis"}]}})j");
        d.write("assets/AnimatorController.json", R"j({
            "Fighter": {"default": "Idle",
                        "states": {"Idle": "Stand", "Attack1": "Swing", "Run": "Walk", "Death": "Fall",
                                   "Broken": "Broken", "Lonely": "Lonely", "Still": null},
                        "bools": [{"name": "Death", "state": "Death"}, {"name": "Attack1", "state": "Attack1"},
                                  {"name": "Run", "state": "Run"}, {"name": "Idle", "state": "Idle", "default": true},
                                  {"name": "Hurted"}]}})j");
        return true;
    }();
    return d;
}

class Animation : public EngineTest {
protected:
    Animation() : EngineTest(options()) {
        heard.clear();
        Application::targetFrameRate = kFps;
        go = t.create("Fighter");
        fighter = go->AddComponent<Swordsman>();
        sound = go->AddComponent<Sound>();
        sound->setEnabled(false);
        animator = go->AddComponent<Animator>();
        animator->controller = t.engine().assets().get<AnimatorController>("Fighter");
    }
    static TestOptions options() { return content().options(); }
    GameObject* go;
    Swordsman* fighter;
    Sound* sound;
    Animator* animator;
};

TEST_F(Animation, EventsFireOnceAtTheirTimesOnEveryComponentThatHasTheMethod) {
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->GetBool("Idle"));   // a content default
    animator->SetBool("Idle", false);
    animator->SetBool("Attack1", true);
    t.step(40);
    EXPECT_EQ(animator->currentState(), "Attack1");
    // 0.125 s is the start of frame 9; 0.25 s of frame 17; the end, 0.5 s, is reached in frame 32.
    EXPECT_THAT(heard, ElementsAre("weaponOn@9", "sound.weaponOn@9", "weaponOff@17", "hit3@32"));
    EXPECT_DOUBLE_EQ(animator->stateTime(), 0.5);   // held at its end
}

TEST_F(Animation, ALoopingClipFiresItsEventsOnEveryPass) {
    animator->SetBool("Run", true);
    t.step(48);   // 0.75 s: three passes of 0.25 s
    // The event at the clip's end and the one at its start fall together at each new pass.
    EXPECT_THAT(heard, ElementsAre("Step@1", "hit9@17", "Step@17", "hit9@33", "Step@33"));
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 3.0);
}

TEST_F(Animation, NothingMovesWhileTheTimeScaleIsZeroAndSpeedScalesTime) {
    animator->SetBool("Attack1", true);
    t.step(4);
    Time::timeScale = 0;
    t.step(100);
    EXPECT_THAT(heard, ::testing::IsEmpty());
    EXPECT_DOUBLE_EQ(animator->stateTime(), 4 * kFrame);
    Time::timeScale = 1;
    animator->speed = 2;
    t.step(3);   // 2/64 a frame now: the third frame starts at 0.125
    EXPECT_THAT(heard, ElementsAre("weaponOn@107", "sound.weaponOn@107"));
    EXPECT_DOUBLE_EQ(animator->stateTime(), 10 * kFrame);
}

TEST_F(Animation, TheFirstBoolOnInListOrderPicksTheStateAndItChangesOnlyWhenTheBoolsDo) {
    animator->SetBool("Run", true);
    animator->SetBool("Death", true);   // listed before Run
    t.step();
    EXPECT_EQ(animator->currentState(), "Death");
    animator->SetBool("Run", false);
    animator->SetBool("Hurted", true);   // a plain parameter
    t.step();
    EXPECT_EQ(animator->currentState(), "Death");
    EXPECT_TRUE(animator->GetBool("Hurted"));
    EXPECT_DOUBLE_EQ(animator->stateTime(), 2 * kFrame);   // not restarted
    // A direct play holds until the bools change what they pick.
    animator->Play("Run");
    t.step(2);
    EXPECT_EQ(animator->currentState(), "Run");
    animator->SetBool("Death", false);   // Idle (on from the start) now picks
    t.step();
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetBool("Idle", false);    // none on: the default state, already playing
    t.step();
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_DOUBLE_EQ(animator->stateTime(), 2 * kFrame);
}

TEST_F(Animation, PlayStartsAtTheGivenFractionOrGoesOnWithTheStatePlaying) {
    animator->Play("Attack1", -1, 0.5f);   // from 0.25 s: the earlier events are skipped
    t.step(20);
    EXPECT_THAT(heard, ElementsAre("weaponOff@1", "hit3@16"));
    heard.clear();
    animator->Play("Attack1");   // already playing (held at its end): nothing changes
    t.step();
    EXPECT_THAT(heard, ::testing::IsEmpty());
    animator->Play("Attack1", 0, 0);   // from the start again
    t.step(9);
    EXPECT_THAT(heard, ElementsAre("weaponOn@30", "sound.weaponOn@30"));
    animator->Play("Nowhere");   // warned, ignored
    EXPECT_EQ(animator->currentState(), "Attack1");
    animator->Play("Still");
    t.step();
    EXPECT_EQ(animator->currentState(), "Still");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
}

TEST_F(Animation, SwitchingOffReturnsBoolsAndStateToTheirStartAndAPlayThenHolds) {
    animator->SetBool("Idle", false);
    animator->SetBool("Death", true);
    t.step(3);
    go->SetActive(false);
    EXPECT_FALSE(animator->GetBool("Death"));
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Play("Run", -1, 0);   // while off, as the game does before switching a trap on again
    t.step(5);
    EXPECT_DOUBLE_EQ(animator->stateTime(), 0);   // an object switched off does not animate
    go->SetActive(true);
    t.step();
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_THAT(heard, ElementsAre("Step@9"));

    auto* kept = t.create("Kept")->AddComponent<Animator>();
    kept->controller = animator->controller;
    kept->keepStateOnDisable = true;
    kept->SetBool("Death", true);
    kept->gameObject()->SetActive(false);
    EXPECT_TRUE(kept->GetBool("Death"));
}

TEST_F(Animation, AHandlerThatSwitchesTheObjectOffEndsTheFramesEvents) {
    go->AddComponent<Vanisher>();
    animator->SetBool("Attack1", true);
    t.step(40);
    // Swordsman and Sound come before the Vanisher on the object; weaponOff never comes.
    EXPECT_THAT(heard, ElementsAre("weaponOn@9", "sound.weaponOn@9"));
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(Animation, AFaultingHandlerIsLoggedAndTheOthersStillRun) {
    expectNoFaults = false;
    animator->Play("Broken");
    t.step(2);
    EXPECT_THAT(heard, ElementsAre("Step@1"));
    ASSERT_EQ(t.faults().size(), 1u);
    EXPECT_THAT(t.faults()[0], HasSubstr("Swordsman.broken on 'Fighter': handler broke"));
}

TEST_F(Animation, UnknownNamesAreWarnedOnceAndKeptAsPlainBools) {
    animator->SetBool("Attack3", true);
    animator->SetBool("Attack3", false);
    animator->Play("Lonely");
    t.step(3);
    int warnings = 0;
    for (const std::string& line : t.log().lines)
        if (line.find("Animator on 'Fighter'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 2);   // the bool once, the event without a receiver once
    EXPECT_FALSE(animator->GetBool("Attack3"));
    // Without a controller the bools are all there is.
    auto* bare = t.add<Animator>("Bare");
    bare->SetBool("Run", true);
    EXPECT_TRUE(bare->GetBool("Run"));
    EXPECT_EQ(bare->currentState(), "");
}

TEST(AnimationContent, BadClipsAndControllersAreRefusedWithTheirFileAndPlace) {
    TempDir d;
    d.write("assets/AnimationClip.json", R"j({
        "Ok": {"length": 1},
        "NoLength": {"loop": true},
        "Endless": {"length": 0, "loop": true},
        "Late": {"length": 1, "events": [{"time": 1.5, "method": "x"}]},
        "Nameless": {"length": 1, "events": [{"time": 0.5}]},
        "Extra": {"length": 1, "speed": 2}})j");
    d.write("assets/AnimatorController.json", R"j({
        "NoDefault": {"states": {"A": "Ok"}},
        "BadDefault": {"default": "B", "states": {"A": "Ok"}},
        "MissingClip": {"default": "A", "states": {"A": "Ghost"}},
        "BadBool": {"default": "A", "states": {"A": "Ok"}, "bools": [{"name": "x", "state": "B"}]},
        "Twice": {"default": "A", "states": {"A": "Ok"}, "bools": [{"name": "x"}, {"name": "x"}]},
        "BadClipInside": {"default": "A", "states": {"A": "Late"}}})j");
    TestOptions o;
    o.contentPath = d.path();
    TestEngine t(std::move(o));
    struct Case {
        const char* kind;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"clip", "NoLength", "assets/AnimationClip.json: /NoLength: missing 'length'"},
        {"clip", "Endless", "/Endless/length: a looping clip needs a length above 0"},
        {"clip", "Late", "/Late/events/0/time: an event lies within the clip"},
        {"clip", "Nameless", "/Nameless/events/0: missing 'method'"},
        {"clip", "Extra", "/Extra: unknown key 'speed'"},
        {"clip", "Absent", "assets/AnimationClip.json: no entry 'Absent'"},
        {"controller", "NoDefault", "assets/AnimatorController.json: /NoDefault: missing 'default'"},
        {"controller", "BadDefault", "/BadDefault/default: no state 'B'"},
        {"controller", "MissingClip", "/MissingClip/states/A: assets/AnimationClip.json: no entry 'Ghost'"},
        {"controller", "BadBool", "/BadBool/bools/0/state: no state 'B'"},
        {"controller", "Twice", "/Twice/bools/1/name: bool 'x' is listed twice"},
        {"controller", "BadClipInside", "/BadClipInside/states/A: assets/AnimationClip.json: /Late/events/0/time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            if (std::string(c.kind) == "clip")
                t.engine().assets().get<AnimationClip>(c.name);
            else
                t.engine().assets().get<AnimatorController>(c.name);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    EXPECT_DOUBLE_EQ(t.engine().assets().get<AnimationClip>("Ok")->length, 1.0);
}

}  // namespace
