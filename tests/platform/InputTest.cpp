// Touches as the game reads them frame by frame, the injection rules, the pointer position, and presses on
// world objects through the main camera's ray.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"
#include "platform/UI.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Filled by every Tapped in the order the calls arrive. It outlives the single test, so the
// fixture empties it.
std::vector<std::string> presses;

class Tapped : public Behaviour {
public:
    void OnPointerDown() override { presses.push_back(name() + ".down"); }
    void OnPointerUp() override { presses.push_back(name() + ".up"); }
};

}  // namespace

ZD_REGISTER(Tapped) {}

namespace {

class Touches : public EngineTest {
protected:
    // Runs before each test body, as a new fixture is built for each test; presses of an earlier
    // test would otherwise be counted here.
    Touches() { presses.clear(); }
    // "Began(10,10)+(0,0)" for each touch of this frame, in order.
    static std::vector<std::string> frame() {
        // Indexed by the number of the phase, so the order here has to match the order of the
        // enumerators in the touch phase type.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        std::vector<std::string> out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            // The finger id comes first, then phase, position and the movement of this frame, as
            // in "0:Moved(15,12)+(5,2)".
            out.push_back(std::to_string(t.fingerId) + ":" + names[int(t.phase)] + "(" + toText(t.position.x) + "," +
                          toText(t.position.y) + ")+(" + toText(t.deltaPosition.x) + "," + toText(t.deltaPosition.y) +
                          ")");
        }
        return out;
    }
};

TEST_F(Touches, AFingerGoesThroughItsPhasesOnePerFrameAndCountsInTheFrameItLifts) {
    Input::touchDown(0, {10, 10});
    EXPECT_THAT(frame(), IsEmpty()) << "injected events wait for the next frame";
    t.step();
    EXPECT_THAT(frame(), ElementsAre("0:Began(10,10)+(0,0)"));
    Input::touchMove(0, {12, 11});
    // The movement is measured from where the finger was in the last frame: from (10,10) to
    // (15,12) is (5,2), not the (3,1) of the last move alone.
    Input::touchMove(0, {15, 12});   // moves within a frame add up
    t.step();
    EXPECT_THAT(frame(), ElementsAre("0:Moved(15,12)+(5,2)"));
    t.step();
    EXPECT_THAT(frame(), ElementsAre("0:Stationary(15,12)+(0,0)"));
    Input::touchMove(0, {15, 12});   // a move to where it is stays still
    t.step();
    EXPECT_THAT(frame(), ElementsAre("0:Stationary(15,12)+(0,0)"));
    // A move and a lift within one frame give one entry: the phase is Ended, and the movement 20 -
    // 15 = 5 is still reported.
    Input::touchMove(0, {20, 12});
    Input::touchUp(0);
    t.step();
    EXPECT_THAT(frame(), ElementsAre("0:Ended(20,12)+(5,0)"));
    t.step();
    EXPECT_THAT(frame(), IsEmpty());
}

TEST_F(Touches, AFingerPutDownAndLiftedAtOnceBeginsInOneFrameAndEndsInTheNext) {
    // All three events are queued before a frame runs. Each phase needs a frame of its own, so
    // they spread over three: Began, Ended, and Began again for the second touch.
    Input::touchDown(3, {1, 2});
    Input::touchUp(3);
    Input::touchDown(3, {5, 5});   // down again: after the first touch has had its last frame
    t.step();
    EXPECT_THAT(frame(), ElementsAre("3:Began(1,2)+(0,0)"));
    t.step();
    EXPECT_THAT(frame(), ElementsAre("3:Ended(1,2)+(0,0)"));
    t.step();
    EXPECT_THAT(frame(), ElementsAre("3:Began(5,5)+(0,0)"));
    Input::touchCancel(3);
    t.step();
    EXPECT_THAT(frame(), ElementsAre("3:Canceled(5,5)+(0,0)"));
}

TEST_F(Touches, FingersKeepTheOrderTheyWentDownIn) {
    Input::touchDown(7, {1, 1});
    t.step();
    // Finger 2 has the lower id but went down later, so it is listed after finger 7.
    Input::touchDown(2, {2, 2});
    Input::touchMove(7, {0, 1});
    t.step();
    EXPECT_THAT(frame(), ElementsAre("7:Moved(0,1)+(-1,0)", "2:Began(2,2)+(0,0)"));
    Input::touchUp(7);
    // The first step shows finger 7 as Ended and the second drops it, which moves finger 2 up to
    // index 0.
    t.step();
    t.step();
    EXPECT_THAT(frame(), ElementsAre("2:Stationary(2,2)+(0,0)"));
    ASSERT_NE(Input::touchById(2), nullptr);
    EXPECT_EQ(Input::touchById(7), nullptr);
    // GetTouch takes an index and not a finger id. One touch is left, so index 1 is already past
    // the end, while touchById answers an unknown id with null.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

// No frame runs in this test: the rules are checked when an event is injected, against the events
// already queued. A queued down makes a second down wrong, and a queued up makes a cancel wrong.
TEST_F(Touches, InjectionOutOfOrderIsTheCallersMistake) {
    EXPECT_THROW(Input::touchMove(0, {1, 1}), std::invalid_argument);
    EXPECT_THROW(Input::touchUp(0), std::invalid_argument);
    Input::touchDown(0, {1, 1});
    EXPECT_THROW(Input::touchDown(0, {2, 2}), std::invalid_argument);
    Input::touchUp(0);
    EXPECT_THROW(Input::touchCancel(0), std::invalid_argument);
}

TEST_F(Touches, ThePointerIsWhereTheLastTouchWasAndStaysAfterTheFingerLifts) {
    // Before the first touch there is no position at all, which differs from a position of (0,0).
    EXPECT_FALSE(Input::pointerPosition());
    Input::touchDown(0, {100, 50});
    Input::touchDown(1, {300, 60});
    // Both fingers go down in the same frame, and the later of the two gives the position.
    t.step();
    EXPECT_EQ(Input::pointerPosition(), (Vector2{300, 60}));
    Input::touchUp(1);
    Input::touchMove(0, {110, 50});
    Input::touchUp(0);
    // Finger 0 ends at (110,50) in the first frame, and in the second no touch is left. The
    // position stays, so it can still be read then.
    t.step(2);
    EXPECT_EQ(Input::pointerPosition(), (Vector2{110, 50}));
}

// A box in front of the main camera, whose ray through the screen's centre hits it.
class WorldPresses : public Touches {
protected:
    WorldPresses() {
        GameObject* eye = t.create("Eye");
        // The tag is what makes this the main camera, through which presses look for objects. It
        // stands ten units before the box, which stays at the origin.
        eye->tag = "MainCamera";
        eye->transform()->setPosition({0, 0, -10});
        eye->AddComponent<Camera>();
        box = t.create("Box");
        box->AddComponent<BoxCollider>();
        box->AddComponent<Tapped>();
    }
    // Half of 1920 by 1080, in the same screen coordinates as the touches.
    const Vector2 centre{960, 540};
    GameObject* box;
};

TEST_F(WorldPresses, TheFirstFingerPressesTheColliderUnderItAndItsReleaseGoesThereWhereverItLifts) {
    Input::touchDown(0, centre);
    t.step();
    EXPECT_THAT(presses, ElementsAre("Box.down"));
    // The finger leaves the box before it lifts. The box still gets the release, because the
    // object pressed at the start is remembered, not looked up again.
    Input::touchMove(0, {10, 10});
    t.step();
    Input::touchUp(0);
    t.step();
    EXPECT_THAT(presses, ElementsAre("Box.down", "Box.up"));

    // Missing the box presses nothing; a second finger never presses the world.
    presses.clear();
    Input::touchDown(0, {10, 10});
    t.step();
    // Finger 1 lands right on the box while finger 0 is held beside it, so only its being the
    // second finger keeps the box from being pressed.
    Input::touchDown(1, centre);
    t.step();
    Input::touchUp(1);
    Input::touchUp(0);
    t.step();
    EXPECT_THAT(presses, IsEmpty());
}

TEST_F(WorldPresses, TheInterfaceOverTheWorldTakesThePress) {
    GameObject* canvas = t.create("Canvas");
    canvas->AddComponent<Canvas>();
    // The panel has to hang below the canvas to be part of the interface. At its default place it
    // covers the centre of the screen.
    GameObject* panel = t.create("Panel", canvas->transform());
    panel->AddComponent<Image>();
    Input::touchDown(0, centre);
    t.step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    Input::touchUp(0);
    t.step();
    EXPECT_THAT(presses, IsEmpty());

    // Without the panel the same touch reaches the box.
    panel->SetActive(false);
    // Finger 0 was lifted and a frame has passed, so it may go down again under the same id.
    Input::touchDown(0, centre);
    t.step();
    EXPECT_THAT(presses, ElementsAre("Box.down"));
}

}  // namespace
