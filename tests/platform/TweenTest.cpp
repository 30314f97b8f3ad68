// Tweens: each kind reaches its end value exactly at its time and then completes; several run on one
// object; a paused game holds them; a gone object drops them without their completions.
#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Tween.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;

namespace {

// Runs tweens on a panel whose parent is moved and scaled, so that mixing up world and local
// values gives wrong numbers. The table pairs each kind of tween with a reader and with the values
// expected halfway and at the end. The other tests follow the completion callbacks through pauses,
// cancels, faults and destroyed objects. Most count frames of 0.02 s, so a tween of 0.2 s is
// halfway after five steps and done after ten.
class Tweening : public EngineTest {
protected:
    Tweening() {
        Application::targetFrameRate = 50;   // frames of 0.02 s
        parent = t.create("Parent");
        parent->transform()->setPosition({10, 0, 0});
        parent->transform()->localScale = {2, 2, 2};
        go = t.create("Panel", parent->transform());
        go->transform()->localPosition = {1, 2, 3};   // world (12, 4, 6)
    }
    // Usable only while go stands, so tests that destroy the panel don't call it afterwards.
    Transform& tr() { return *go->transform(); }
    GameObject* parent;
    GameObject* go;
};

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Case {
    const char* name;
    // Returns the handle so that the test can attach its own completion to any kind.
    std::function<TweenHandle(GameObject*)> start;
    std::function<Vector3(const Transform&)> read;
    Vector3 half, end;
};

// The first four rows work in world space: move goes from (12, 4, 6) to (0, 5, 0), with (6, 4.5,
// 3) between them. The moveLocal rows start from (1, 2, 3), so moveLocalY to 302 is at 152
// halfway. The single-axis rows must leave the other two axes alone.
const Case cases[] = {
    {"move", [](GameObject* g) { return Tween::move(g, {0, 5, 0}, 0.2f); },
     [](const Transform& t) { return t.position(); }, {6, 4.5f, 3}, {0, 5, 0}},
    {"moveX", [](GameObject* g) { return Tween::moveX(g, 20, 0.2f); },
     [](const Transform& t) { return t.position(); }, {16, 4, 6}, {20, 4, 6}},
    {"moveY", [](GameObject* g) { return Tween::moveY(g, -4, 0.2f); },
     [](const Transform& t) { return t.position(); }, {12, 0, 6}, {12, -4, 6}},
    {"moveZ", [](GameObject* g) { return Tween::moveZ(g, 2, 0.2f); },
     [](const Transform& t) { return t.position(); }, {12, 4, 4}, {12, 4, 2}},
    {"moveLocal", [](GameObject* g) { return Tween::moveLocal(g, {3, 4, 5}, 0.2f); },
     [](const Transform& t) { return t.localPosition; }, {2, 3, 4}, {3, 4, 5}},
    {"moveLocalX", [](GameObject* g) { return Tween::moveLocalX(g, 7, 0.2f); },
     [](const Transform& t) { return t.localPosition; }, {4, 2, 3}, {7, 2, 3}},
    {"moveLocalY", [](GameObject* g) { return Tween::moveLocalY(g->transform(), 302, 0.2f); },
     [](const Transform& t) { return t.localPosition; }, {1, 152, 3}, {1, 302, 3}},
    {"moveLocalZ", [](GameObject* g) { return Tween::moveLocalZ(g, -1, 0.2f); },
     [](const Transform& t) { return t.localPosition; }, {1, 2, 1}, {1, 2, -1}},
    {"scale", [](GameObject* g) { return Tween::scale(g, {0, 0, 0}, 0.2f); },
     [](const Transform& t) { return t.localScale; }, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
    {"rotate", [](GameObject* g) { return Tween::rotate(g, {0, 90, 0}, 0.2f); },
     [](const Transform& t) { return t.eulerAngles(); }, {0, 45, 0}, {0, 90, 0}},
    {"rotateLocal", [](GameObject* g) { return Tween::rotateLocal(g, {30, 0, 0}, 0.2f); },
     [](const Transform& t) { return t.localEulerAngles(); }, {15, 0, 0}, {30, 0, 0}},
};

TEST_F(Tweening, EachKindIsLinearAndEndsExactlyAtItsTimeThenCompletes) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one panel, and their halfway values hold only from this starting pose.
        tr().localPosition = {1, 2, 3};
        tr().localScale = {1, 1, 1};
        tr().localRotation = Quaternion::identity();
        std::vector<double> done;
        // Game time runs on from row to row, so each duration is measured from its own start.
        const double t0 = Time::time;
        c.start(go).setOnComplete([&] { done.push_back(Time::time - t0); });
        t.step(5);
        expectNear(c.read(tr()), c.half);
        // Nine frames in all, one short of the end; the tenth must bring the completion.
        t.step(4);
        EXPECT_TRUE(done.empty());
        t.step();
        ASSERT_EQ(done.size(), 1u);
        EXPECT_NEAR(done[0], 0.2, 1e-6);
        expectNear(c.read(tr()), c.end);
        // Ten more frames show that the completion doesn't run a second time.
        t.step(10);
        EXPECT_EQ(done.size(), 1u);
    }
}

TEST_F(Tweening, TheLastFrameSetsTheEndValueExactlyBeforeTheCompletionRuns) {
    Application::targetFrameRate = 60;   // 0.1 s is not a whole number of these frames
    Vector3 seen;
    // The position is copied inside the callback, which proves that the end value was already set
    // by then.
    Tween::moveLocalY(go, 302.3f, 0.1f).setOnComplete([&] { seen = tr().localPosition; });
    Tween::scale(go, {1.2f, 1.2f, 0}, 0.1f);
    t.run(0.2);
    // An exact comparison on purpose: adding a scaled difference to the start value could miss
    // 302.3 by a rounding error.
    EXPECT_EQ(seen.y, 302.3f);
    EXPECT_EQ(tr().localPosition, (Vector3{1, 302.3f, 3}));
    EXPECT_EQ(tr().localScale, (Vector3{1.2f, 1.2f, 0}));
}

TEST_F(Tweening, SeveralTweensOnOneObjectRunTogether) {
    std::vector<std::string> done;
    Tween::moveLocalY(go, 302, 0.1f).setOnComplete([&] { done.push_back("top"); });
    Tween::moveLocalX(go, 121, 0.4f).setOnComplete([&] { done.push_back("slide"); });
    Tween::scale(go, {0, 0, 0}, 0.2f).setOnComplete([&] { done.push_back("scale"); });
    t.step(5);
    EXPECT_THAT(done, ElementsAre("top"));
    EXPECT_EQ(tr().localPosition.y, 302);
    // 0.1 s of 0.4 s is a quarter, so x is 1 + 120 / 4 = 31.
    EXPECT_NEAR(tr().localPosition.x, 31, 1e-4);   // a quarter of the way
    t.run(0.3);
    // Completions come in the order of their end times, not in the order the tweens were started.
    EXPECT_THAT(done, ElementsAre("top", "scale", "slide"));
    EXPECT_EQ(tr().localPosition, (Vector3{121, 302, 3}));
    EXPECT_EQ(tr().localScale, (Vector3{0, 0, 0}));
    EXPECT_FALSE(Tween::isTweening(go));
}

TEST_F(Tweening, TimeScaleZeroHoldsThemAndTheyGoOnAfterwards) {
    std::vector<double> done;
    Tween::scale(go, {0, 0, 0}, 0.2f).setOnComplete([&] { done.push_back(Time::time); });
    t.step(5);
    Time::timeScale = 0;
    t.run(3);
    EXPECT_TRUE(done.empty());
    // The scale stays where the fifth frame left it for the whole pause.
    expectNear(tr().localScale, {0.5f, 0.5f, 0.5f});
    Time::timeScale = 1;
    t.step(4);
    EXPECT_TRUE(done.empty());
    t.step();
    ASSERT_EQ(done.size(), 1u);
    // The three paused seconds don't count: five frames before and five after make 0.2 s of game
    // time.
    EXPECT_NEAR(done[0], 0.2, 1e-6);
}

TEST_F(Tweening, AGoneObjectDropsItsTweensWithoutTheirCompletions) {
    int completions = 0;
    Tween::moveLocalY(go, 100, 0.2f).setOnComplete([&] { ++completions; });
    auto* other = t.create("Other");
    Tween::scale(other, {2, 2, 2}, 0.2f).setOnComplete([&] { ++completions; });
    t.step(3);
    // Taken before the Destroy, so that the last check has a reference to a gone object instead of
    // a dangling pointer.
    Ref<GameObject> panel(go);
    Destroy(parent);   // the panel goes with its parent
    t.run(1);
    // Only the tween on Other completes.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.engine().module<Tweens>()->count(), 0u);
    EXPECT_THROW(Tween::scale(panel, {1, 1, 1}, 0.2f), MissingReference);
}

// A completion bound to an owner as well runs only while both stand; the tween itself still ends on its value.
TEST_F(Tweening, AnOwnedCompletionIsDroppedWhenItsOwnerGoes) {
    struct Panel : Behaviour {};
    int completions = 0;
    auto* owner = t.create("Owner")->AddComponent<Panel>();
    auto* stays = t.create("Stays")->AddComponent<Panel>();
    Tween::scale(go, {0, 0, 0}, 0.2f).setOnComplete(owner, [&] { ++completions; });
    // Adding 10 here and 1 above makes the total tell which completion ran: 10 means this one
    // alone.
    Tween::moveLocalY(go, 7, 0.2f).setOnComplete(stays, [&] { completions += 10; });
    t.step(2);
    Destroy(owner->gameObject());
    t.run(0.5);
    EXPECT_EQ(completions, 10);
    // The tween belongs to go, which still stands, so losing the owner drops just the callback.
    expectNear(tr().localScale, {0, 0, 0});
}

TEST_F(Tweening, ACancelDropsTheObjectsTweensOnly) {
    int completions = 0;
    auto* other = t.create("Other");
    Tween::scale(go, {0, 0, 0}, 0.2f).setOnComplete([&] { ++completions; });
    Tween::scale(other, {0, 0, 0}, 0.2f).setOnComplete([&] { ++completions; });
    t.step(2);
    Tween::cancel(go);
    t.run(0.5);
    EXPECT_EQ(completions, 1);
    // Cancelled after 0.04 s of 0.2 s, the scale stays a fifth of the way down and doesn't jump to
    // its end.
    expectNear(tr().localScale, {0.8f, 0.8f, 0.8f});
}

// A pulse whose every leg's completion starts the next: each leg still takes its whole time.
class Pulse : public Behaviour {
public:
    std::vector<double> legs;
    void Move1() {
        legs.push_back(Time::time);
        // The check against 5 ends the chain. Move1 writes the first, third and fifth entries and
        // starts nothing after the fifth, so the last tween to run is Move2's and the scale rests
        // at 0.8.
        if (legs.size() < 5) Tween::scale(this, {1.2f, 1.2f, 0}, 0.4f).setOnComplete([this] { Move2(); });
    }
    void Move2() {
        legs.push_back(Time::time);
        Tween::scale(this, {0.8f, 0.8f, 0}, 0.4f).setOnComplete([this] { Move1(); });
    }
};

TEST_F(Tweening, ACompletionThatStartsTheNextTweenKeepsEveryLegWhole) {
    auto* p = t.add<Pulse>("Pointer");
    p->Move1();
    t.run(3);
    ASSERT_EQ(p->legs.size(), 5u);
    // Entries must fall at 0, 0.4, 0.8, 1.2 and 1.6. A frame lost at each handover would add up
    // along the chain.
    for (std::size_t i = 0; i < p->legs.size(); ++i) EXPECT_NEAR(p->legs[i], 0.4 * double(i), 1e-6);
    EXPECT_EQ(p->transform()->localScale, (Vector3{0.8f, 0.8f, 0}));
}

TEST_F(Tweening, ARotationTurnsTheShortWayRound) {
    tr().setLocalEulerAngles({0, 350, 0});
    Tween::rotateLocal(go, {0, 10, 0}, 0.2f);
    t.step(5);
    // From 350 to 10 the short way passes through 0, so halfway there is no rotation at all; the
    // long way would be at 180.
    EXPECT_NEAR(Quaternion::Angle(tr().localRotation, Quaternion::identity()), 0, 0.01f);
    t.step(5);
    EXPECT_NEAR(tr().localEulerAngles().y, 10, 1e-3f);
}

TEST_F(Tweening, AFaultyCompletionIsLoggedAndTheOthersStillComplete) {
    expectNoFaults = false;
    bool second = false;
    Tween::scale(go, {0, 0, 0}, 0.1f).setOnComplete([] { throw std::runtime_error("closing failed"); });
    Tween::moveLocalY(go, 9, 0.1f).setOnComplete([&] { second = true; });
    t.run(0.2);
    // Both tweens end at the same time, so the throw from the first must be caught before it can
    // skip the second.
    EXPECT_TRUE(second);
    EXPECT_THAT(t.faults(), ElementsAre("tween on 'Panel': closing failed"));
}

TEST_F(Tweening, AValueTweenFeedsItsNumberAndDiesWithItsObject) {
    std::vector<float> seen;
    Tween::value(go, 0, 10, 0.1f, [&](float v) { seen.push_back(v); });
    t.run(0.1);
    ASSERT_FALSE(seen.empty());
    // Five frames give 2, 4, 6, 8 and 10, with 6 in the middle. A leading 0 would make six values,
    // and the index would still land on 6.
    EXPECT_NEAR(seen[seen.size() / 2], 6, 1e-4);
    EXPECT_EQ(seen.back(), 10);
    seen.clear();
    Tween::value(go, 0, 10, 0.1f, [&](float v) { seen.push_back(v); });
    Destroy(go);
    t.run(0.2);
    // Leaves room for one value fed before the destroyed object is dropped.
    EXPECT_LE(seen.size(), 1u);
}

}  // namespace
