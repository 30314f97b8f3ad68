// The physics world: trigger and collision events with their ends on disable, deactivation and destruction,
// bodies under gravity on the ground, the broad phase against a brute-force count, and ray and line casts.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

// The one log that every probe writes to. It belongs to the file and not to a fixture, so each
// fixture's constructor empties it, and a test that calls t.step() or t.run() itself reads
// whatever has piled up since the last clear.
std::vector<std::string> heard;

// Notes every contact event its object hears, as "Receiver.Event(Other)".
class Probe : public Behaviour {
public:
    // Optional reaction to an enter event, with which a case changes the world while the step is
    // still handing out events.
    std::function<void(Collider&)> onEnter;
    // Copies of the collisions heard, kept so that a test can look at normal, point and velocity
    // after the step is over.
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& o) override {
        // The note comes before the handler because the handler may throw, switch this object off
        // or load a scene that frees it. The event then still counts as heard.
        note("Enter", o);
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay(Collider& o) override { note("Stay", o); }
    void OnTriggerExit(Collider& o) override { note("Exit", o); }
    // Solid contacts are noted at their beginning only: there is no override for a collision that
    // goes on or ends, so a resting pair adds nothing more to the log.
    void OnCollisionEnter(Collision& c) override {
        note("Collide", *c.collider);
        collisions.push_back(c);
    }
    void note(const char* what, Collider& o) {
        heard.push_back(gameObject()->name + "." + what + "(" + o.gameObject()->name + ")");
    }
};

class PhysicsTest : public EngineTest {
protected:
    // Runs before the body of each test, so a test starts with an empty log and a step of 1 / 50 =
    // 0.02 s, the figure the drag test counts on.
    PhysicsTest() {
        heard.clear();
        Application::targetFrameRate = 50;   // one physics step a frame
    }
    // Steps one frame and returns what was heard in it.
    std::vector<std::string> frame() {
        // Events left from earlier steps are dropped first, so the result holds this frame alone.
        // Changes made by the test since the last frame are all seen by this one step together.
        heard.clear();
        t.step();
        return heard;
    }
    // Names should be unique within a test, since the log tells objects apart by name alone.
    GameObject* object(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        GameObject* go = t.create(name, parent);
        go->transform()->setPosition(at);
        return go;
    }
    // Sizes stay at the component's defaults unless the caller sets them through the returned
    // pointer. The expected numbers in the tests rest on a default capsule radius of 0.5 and a
    // default box of 1 unit a side.
    template <class C>
    C* collider(GameObject* go, bool trigger) {
        auto* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    // Gravity is off so that a body moves only by its velocity or by being pushed out of a solid.
    // The falling ball test adds its Rigidbody directly because it needs the gravity.
    Rigidbody* body(GameObject* go, bool kinematic) {
        auto* b = go->AddComponent<Rigidbody>();
        b->isKinematic = kinematic;
        b->useGravity = false;
        return b;
    }
};

// A trigger "T" (sphere of radius 2 on a kinematic body) and a capsule "C" 10 units away, each with a probe.
struct Scene {
    GameObject *T, *C;
    SphereCollider* trigger;
    CapsuleCollider* capsule;
    Probe *probeT, *probeC;
    Ref<GameObject> refT, refC;   // for the clean-up, after a case may have destroyed them
    // Moves the capsule along x while the trigger stays at 0. The two touch up to 2 + 0.5 = 2.5
    // units apart, so 1 and 1.5 are inside while 4 and 10 are outside.
    void place(float x) { C->transform()->setPosition({x, 0, 0}); }
};

// One act and the frame after it. The act runs between frames, so whatever it changes, in however
// many calls, reaches the physics as one change.
struct Step {
    std::function<void(Scene&)> act;
    std::vector<std::string> expect;   // what the frame after the act hears
};

struct TriggerCase {
    const char* name;
    std::vector<Step> steps;
};

// The usual answers when both sides have a probe. The order within each list doesn't matter, as
// play() compares without order.
const std::vector<std::string> enter = {"T.Enter(C)", "C.Enter(T)"};
const std::vector<std::string> stay = {"T.Stay(C)", "C.Stay(T)"};
const std::vector<std::string> leave = {"T.Exit(C)", "C.Exit(T)"};
const std::vector<std::string> none = {};
// The act of a step that only lets a frame pass, to show that a contact goes on or that nothing
// follows late.
void nothing(Scene&) {}

// Plays each case on a fresh trigger "T" and capsule "C".
class TriggerCases : public PhysicsTest {
protected:
    // Builds the pair, checks one silent frame, then runs the steps of the case in turn. The steps
    // depend on each other: each starts from the contact state the one before has left, so they
    // can't be reordered or cut singly.
    void play(const std::vector<TriggerCase>& cases) {
        for (const TriggerCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Handlers set by the acts capture this Scene by reference, so it has to live until
            // the step at the end of the loop body has destroyed the probes that hold them.
            Scene s;
            s.T = object("T", {0, 0, 0});
            s.trigger = collider<SphereCollider>(s.T, true);
            s.trigger->radius = 2;
            // The only body of the pair at the start. The capsule has none, so switching this one
            // off leaves the pair without a live body.
            body(s.T, true);
            s.probeT = s.T->AddComponent<Probe>();
            s.C = object("C", {10, 0, 0});
            s.capsule = collider<CapsuleCollider>(s.C, false);
            s.probeC = s.C->AddComponent<Probe>();
            s.refT = s.T;
            s.refC = s.C;
            // At 10 units the pair is well apart. The silent frame makes sure that a later enter
            // comes from the act and not from the set-up.
            EXPECT_THAT(frame(), IsEmpty());
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                // Names the step in a failure message, counted from 0 within its case.
                SCOPED_TRACE("step " + std::to_string(i));
                c.steps[i].act(s);
                // Both sides hear each event; which side first is not part of the promise.
                EXPECT_THAT(frame(), UnorderedElementsAreArray(c.steps[i].expect));
            }
            Destroy(s.refT.get());
            Destroy(s.refC.get());
            // A destroyed object lives to the end of its frame, so a step is needed here. Without
            // it the next case would meet the old "T" and "C" at the same places.
            t.step();
        }
    }
};

// An exit is expected when the shapes part or the body is switched off, but not when a collider or
// its object is switched off or destroyed: such a contact just ends. Coming back later is then a
// new enter and not a stay.
TEST_F(TriggerCases, TriggerEventsFollowTheTableOfCases) {
    // The capsule that grows stands at 4: with radius 0.5 the reach is 2.5 and nothing is heard,
    // with radius 2.5 the reach is 4.5 and the pair enters without having moved.
    const std::vector<TriggerCase> cases = {
        {"enter, stay, exit",
         {{[](Scene& s) { s.place(1); }, enter}, {nothing, stay}, {[](Scene& s) { s.place(10); }, leave}, {nothing, none}}},
        {"a trigger enabled over a collider already inside reports it",
         {{[](Scene& s) {
               // Switched off before the capsule is moved in, so the frame stays silent and the
               // next step can show that enabling alone begins the contact.
               s.trigger->setEnabled(false);
               s.place(0);
           },
           none},
          {[](Scene& s) { s.trigger->setEnabled(true); }, enter}}},
        {"a collider switched off inside leaves silently and enters again when on",
         {{[](Scene& s) { s.place(0); }, enter},
          {[](Scene& s) { s.capsule->setEnabled(false); }, none},
          {[](Scene& s) { s.capsule->setEnabled(true); }, enter}}},
        {"a deactivated object leaves silently and enters again when active",
         {{[](Scene& s) { s.place(0); }, enter},
          {[](Scene& s) { s.C->SetActive(false); }, none},
          {nothing, none},
          {[](Scene& s) { s.C->SetActive(true); }, enter}}},
        {"a destroyed object stays to the end of its frame, then is gone without an exit",
         {{[](Scene& s) { s.place(0); }, enter}, {[](Scene& s) { Destroy(s.C); }, stay}, {nothing, none}}},
        {"a destroyed trigger ends its contacts without an exit",
         {{[](Scene& s) { s.place(0); }, enter},
          {[](Scene& s) { Destroy(s.trigger); }, stay},
          {nothing, none},
          {[](Scene& s) { s.place(10); }, none}}},
        {"two triggers report each other",
         {{[](Scene& s) {
               // With both sides triggers there is still one enter for each side, not one for each
               // trigger.
               s.capsule->isTrigger = true;
               s.place(1);
           },
           enter}}},
        {"a pair without a live rigid body reports nothing",
         {{[](Scene& s) {
               // This leaves neither side with an enabled body, so the overlap at 1 isn't
               // reported, and neither is the move away from it.
               s.T->GetComponent<Rigidbody>()->setEnabled(false);
               s.place(1);
           },
           none},
          {[](Scene& s) { s.place(10); }, none}}},
        {"a capsule grown at run time enters",
         {{[](Scene& s) { s.place(4); }, none}, {[](Scene& s) { s.capsule->radius = 2.5f; }, enter}}},
        {"colliders of one body ignore each other",
         {{[](Scene& s) { s.T->AddComponent<CapsuleCollider>(); }, none}, {nothing, none}}},
        {"a handler that switches the other side off drops the rest of the event",
         {{[](Scene& s) {
               // The capsule is inactive by the time its own side would be told, so only T's event
               // is in the log. The next frame is silent too: no stay and no exit make up for the
               // dropped half.
               s.probeT->onEnter = [&s](Collider&) { s.C->SetActive(false); };
               s.place(0);
           },
           {"T.Enter(C)"}},
          {nothing, none}}},
        {"a handler that switches the other side's collider off drops the rest of the event",
         {{[](Scene& s) {
               // The same as deactivating the object, but the capsule's object and probe stay
               // active. The disabled collider alone must be enough to hold back C's event.
               s.probeT->onEnter = [&s](Collider&) { s.capsule->setEnabled(false); };
               s.place(0);
           },
           {"T.Enter(C)"}},
          {nothing, none},
          {[](Scene& s) {
               // The handler has to go before the capsule comes back. Left in place, it would
               // switch the capsule off again in the middle of the new enter and C would hear
               // nothing.
               s.probeT->onEnter = nullptr;
               s.capsule->setEnabled(true);
           },
           enter}}},
        {"a trigger switched off by its own handler hears no more of the contact",
         {{[](Scene& s) {
               // Here the receiver ends its own contact. C isn't told of the enter either, and
               // moving the capsule away later gives no exit, as the contact is already over.
               s.probeT->onEnter = [&s](Collider&) { s.trigger->setEnabled(false); };
               s.place(0);
           },
           {"T.Enter(C)"}},
          {nothing, none},
          {[](Scene& s) { s.place(10); }, none}}},
        {"a handler that fails is logged and the other side still hears",
         {{[](Scene& s) {
               // The exception has to be caught around the single handler: the expected list is
               // the full enter, so C's event still goes out after T's handler has thrown.
               s.probeT->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
               s.place(0);
           },
           enter}}},
    };
    play(cases);
    // Checked after the whole table, so this also proves that none of the other cases logs a
    // fault. The one entry has to name the method that threw.
    ASSERT_EQ(t.faults().size(), 1u);
    EXPECT_NE(t.faults()[0].find("OnTriggerEnter"), std::string::npos);
    // A fault was provoked on purpose here, so the fixture must not expect a run without any.
    expectNoFaults = false;
}

// Each cached pair remembers its last step; these are the ways a pair leaves the cache or is made anew.
TEST_F(TriggerCases, PairsLetGoOrMadeAnewByTheBroadPhaseKeepTheirEvents) {
    const std::vector<TriggerCase> cases = {
        {"a jump far out in one step exits",
         {{[](Scene& s) { s.place(1); }, enter}, {[](Scene& s) { s.place(500); }, leave}, {nothing, none}}},
        {"a jump from inside to inside far away stays",
         {{[](Scene& s) { s.place(1); }, enter},
          {[](Scene& s) {
               // Both objects move about 300 units in the same frame and end 1 unit apart again,
               // so this has to be a stay. An exit followed by an enter would mean the pair's past
               // was lost on the way.
               s.T->transform()->setPosition({300, 0, 0});
               s.place(301);
           },
           stay}}},
        {"a layer changed while inside stays",
         {{[](Scene& s) { s.place(1); }, enter}, {[](Scene& s) { s.C->layer = 4; }, stay}, {nothing, stay}}},
        {"a layer changed while inside and a jump out in the same step exits",
         {{[](Scene& s) { s.place(1); }, enter},
          {[](Scene& s) {
               // Both changes fall between the same two steps. The exit must still come although
               // the pair changed its layer and its place at once.
               s.C->layer = 4;
               s.place(500);
           },
           leave}}},
        {"a body added while inside stays",
         {{[](Scene& s) { s.place(1); }, enter},
          {[](Scene& s) { s.C->AddComponent<Rigidbody>()->isKinematic = true; }, stay}}},
        {"a ray cast between steps after a move changes nothing",
         {{[](Scene& s) { s.place(1); }, enter},
          {[](Scene& s) {
               // The ray is cast while the capsule stands at 500, but no step ever sees it there.
               // At the next step it is at 1.5, inside the reach of 2.5, so the contact goes on as
               // if nothing had happened.
               s.place(500);
               Physics::Raycast({0, 0, -5}, {0, 0, 1});
               s.place(1.5f);
           },
           stay}}},
        {"a trigger turned solid ends, then the pair begins again as a solid",
         {{[](Scene& s) { s.place(1); }, enter}, {[](Scene& s) { s.trigger->isTrigger = false; }, {"T.Exit(C)", "C.Exit(T)", "T.Collide(C)", "C.Collide(T)"}}}},
    };
    play(cases);
}

// What a pair's colliders move with and who listens on their objects, changed while they touch.
TEST_F(TriggerCases, BodiesParentsAndListenersChangedWhileInsideAreHeard) {
    // Once the capsule is a child of T it moves with T's body, so the two no longer form a pair.
    // The capsule's own exit now also goes up to its body's object, which gives the third event,
    // T.Exit(T): heard by T, with T's trigger as the other side.
    const std::vector<TriggerCase> cases = {
        {"the trigger's body switched off ends the contact, on again begins it",
         {{[](Scene& s) { s.place(1); }, enter},
          {[](Scene& s) { s.T->GetComponent<Rigidbody>()->setEnabled(false); }, leave},
          {[](Scene& s) { s.T->GetComponent<Rigidbody>()->setEnabled(true); }, enter}}},
        {"the capsule taken into the trigger's body ends the contact",
         {{[](Scene& s) { s.place(1); }, enter},
          {[](Scene& s) { s.C->transform()->SetParent(s.T->transform()); }, {"T.Exit(C)", "C.Exit(T)", "T.Exit(T)"}},
          {nothing, none}}},
        {"a listener taken off hears no more, one put on hears the stay",
         {{[](Scene& s) { s.place(1); }, enter},
          {[](Scene& s) { Destroy(s.probeC); }, stay},
          {nothing, {"T.Stay(C)"}},
          {[](Scene& s) { s.probeC = s.C->AddComponent<Probe>(); }, stay}}},
    };
    play(cases);
}

// Events of many pairs reach the receivers in the order of the pairs' colliders, whatever order the broad phase
// keeps them in.
TEST_F(PhysicsTest, EventsOfAStepComeInTheOrderOfTheirPairs) {
    GameObject* zone = object("Zone", {0, 0, 0});
    collider<SphereCollider>(zone, true)->radius = 3;
    body(zone, true);
    zone->AddComponent<Probe>();
    std::vector<GameObject*> units;
    for (int i = 0; i < 12; ++i) {
        // All units start 20 units away along x, beyond the reach of 3 + 0.2, so the first frame
        // is silent. Their colliders are made in the order of i.
        GameObject* u = object("U" + std::to_string(i), {20, 0, float(i)});
        collider<SphereCollider>(u, false)->radius = 0.2f;
        units.push_back(u);
    }
    EXPECT_THAT(frame(), IsEmpty());
    std::vector<std::string> entering, leaving;
    // Moved in a mixed order on purpose. The events are still expected in the order of creation:
    // 0, 2, 5, 7, 11.
    for (int k : {7, 2, 11, 0, 5}) units[std::size_t(k)]->transform()->setPosition({0, 0, 0.1f * float(k)});
    for (int k : {0, 2, 5, 7, 11}) entering.push_back("Zone.Enter(U" + std::to_string(k) + ")");
    EXPECT_EQ(frame(), entering);
    // Units leave to both sides and 11 is moved before 5, so neither the order of the moves nor
    // the order along x matches the expected one.
    for (int k : {11, 5}) units[std::size_t(k)]->transform()->setPosition({-30, 0, 0});
    units[2]->transform()->setPosition({30, 0, 0});
    for (int k : {2, 5, 11}) leaving.push_back("Zone.Exit(U" + std::to_string(k) + ")");
    // Stays and exits share one order. The list is 2, 5, 11 at first; putting 0 in front gives 0,
    // 2, 5, 11, and putting 7 at index 3 gives 0, 2, 5, 7, 11.
    leaving.insert(leaving.begin(), "Zone.Stay(U0)");
    leaving.insert(leaving.begin() + 3, "Zone.Stay(U7)");
    EXPECT_EQ(frame(), leaving);
}

// A handler that changes scene at once frees both objects while the step is handing out their events.
class SceneChange : public EngineTest {
protected:
    SceneChange() : EngineTest(options()) {
        heard.clear();
        Application::targetFrameRate = 50;
    }
    // Static because it is called before the base class is built. The directory is static too, so
    // it outlives the engine that reads its content.
    static TestOptions options() {
        static zd::testing::TempDir dir;
        dir.write("scenes/Empty.json", R"({"objects": []})");
        TestOptions o;
        o.contentPath = dir.path();
        return o;
    }
};

// Three triggers at one place make three pairs with two receivers each, so up to six events are
// due. The first handler frees all three objects, and the remaining events must be dropped without
// touching them.
TEST_F(SceneChange, HandlerThatLoadsASceneEndsTheStepsEventsSafely) {
    for (const char* name : {"A", "B", "C"}) {
        GameObject* go = t.create(name);
        auto* zone = go->AddComponent<SphereCollider>();
        zone->isTrigger = true;
        go->AddComponent<Rigidbody>()->isKinematic = true;
        auto* probe = go->AddComponent<Probe>();
        // Every probe gets the handler, so the test holds whichever of the three is told first.
        probe->onEnter = [](Collider&) { SceneManager::LoadScene("Empty"); };
    }
    t.step();
    // A second entry would mean that an event was still handed out after the scene had changed.
    ASSERT_EQ(heard.size(), 1u);
    // The new scene has no objects, so anything found here would be left over from the old one.
    // The collider count below checks the same for the physics world's own list.
    EXPECT_TRUE(t.engine().objects().empty());
    EXPECT_EQ(Physics::instance()->colliderCount(), 0u);
    // One more step, to show that no pair kept from before the change is used again.
    t.step();
}

// The sword has a collider but no body of its own, so it belongs to the fighter's body. One
// contact is then heard twice, first by the collider's own object and then by the object of the
// body, and the exact comparison holds that order.
TEST_F(PhysicsTest, ChildColliderEventsAlsoReachTheBodysObject) {
    GameObject* fighter = object("Fighter", {0, 0, 0});
    body(fighter, true);
    fighter->AddComponent<Probe>();
    GameObject* sword = object("Sword", {0, 0, 0}, fighter->transform());
    collider<BoxCollider>(sword, true);
    sword->AddComponent<Probe>();
    GameObject* foe = object("Foe", {5, 0, 0});
    collider<CapsuleCollider>(foe, false);
    EXPECT_THAT(frame(), IsEmpty());
    // The sword's box reaches to 0.5 and the foe's capsule from 0 to 1, so they overlap. The foe
    // has no probe and adds nothing to the log.
    foe->transform()->setPosition({0.5f, 0, 0});
    EXPECT_THAT(frame(), ElementsAre("Sword.Enter(Foe)", "Fighter.Enter(Foe)"));
}

TEST_F(PhysicsTest, FallingBodyLandsOnTheGroundWithOneCollisionEnter) {
    GameObject* ground = object("Ground", {0, -0.5f, 0});
    // The box is 1 high around -0.5, so its top face lies at y = 0 and a ball of radius 0.5 comes
    // to rest with its centre at 0.5.
    collider<BoxCollider>(ground, false)->size = {500, 1, 500};
    ground->AddComponent<Probe>();
    GameObject* ball = object("Ball", {3, 2, 4});
    collider<SphereCollider>(ball, false)->radius = 0.5f;
    // Added without the helper, which would switch gravity off.
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    auto* probe = ball->AddComponent<Probe>();
    heard.clear();
    // Runs many frames without frame(), so the log keeps everything from the fall to the rest.
    // Exactly one event for each side shows that lying on the ground doesn't begin the contact
    // again.
    t.run(3);
    EXPECT_THAT(heard, UnorderedElementsAre("Ball.Collide(Ground)", "Ground.Collide(Ball)"));
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // The push out of the ground is straight up, so the ball must not drift sideways.
    EXPECT_NEAR(ball->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(rb->velocity.y, 0, 0.25f);
    ASSERT_EQ(probe->collisions.size(), 1u);
    const Collision& hit = probe->collisions[0];
    EXPECT_EQ(hit.gameObject(), ground);
    // The ground has a collider only, so there is no body to report for the other side.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);          // from the ground toward the ball
    EXPECT_LT(hit.relativeVelocity.y, -5);       // falling about 1.5 s from 1.5 m up
    EXPECT_NEAR(hit.point.y, 0, 0.2f);
}

// The runner has 4 units to go at 5 units a second, so it meets the wall after 0.8 s and then
// stands against it for the rest of the run. It is pushed back in that time without a second
// collision event.
TEST_F(PhysicsTest, MovingBodyStopsAtAWallAndDragSlowsIt) {
    GameObject* wall = object("Wall", {5, 0, 0});
    collider<BoxCollider>(wall, false)->size = {1, 4, 4};
    GameObject* runner = object("Runner", {0, 0, 0});
    collider<CapsuleCollider>(runner, false);
    Rigidbody* rb = body(runner, false);
    rb->velocity = {5, 0, 0};
    // Keeps the capsule upright, so its side is 0.5 from its centre when it meets the wall.
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    auto* probe = runner->AddComponent<Probe>();
    t.run(2);
    ASSERT_EQ(probe->collisions.size(), 1u);
    // The velocity is the one before the impact and is the runner's as seen from the wall, hence
    // +5. The normal points the other way, from the wall toward the runner.
    EXPECT_NEAR(probe->collisions[0].relativeVelocity.x, 5, 1e-4);
    EXPECT_NEAR(probe->collisions[0].normal.x, -1, 1e-4);
    EXPECT_NEAR(runner->transform()->position().x, 4, 0.02f);   // wall face 4.5, capsule radius 0.5
    EXPECT_NEAR(rb->velocity.x, 0, 1e-4);

    // Drag 60 at a 0.02 s step takes 1 / 2.2 of the velocity each step.
    rb->velocity = {-10, 0, 0};
    // The body is sent away from the wall, so only drag acts on it. The factor is 1 / (1 + 60 *
    // 0.02) = 1 / 2.2, which takes -10 to about -4.545 in one step. Dividing keeps the sign of the
    // velocity however large the drag is.
    rb->drag = 60;
    t.step();
    EXPECT_NEAR(rb->velocity.x, -10 / 2.2f, 1e-3);
}

// The door's face is at 0.5 and the unit's side at 0.8 - 0.5 = 0.3, so they overlap by 0.2. A
// kinematic body is left where it was put, and the pair still reports its beginning once.
TEST_F(PhysicsTest, KinematicBodyIsNotPushedButStillReportsTouchingASolid) {
    GameObject* door = object("Door", {0, 0, 0});
    collider<BoxCollider>(door, false);
    door->AddComponent<Probe>();
    GameObject* unit = object("Unit", {0.8f, 0, 0});
    collider<CapsuleCollider>(unit, false);
    body(unit, true);
    EXPECT_THAT(frame(), ElementsAre("Door.Collide(Unit)"));
    EXPECT_FLOAT_EQ(unit->transform()->position().x, 0.8f);
    EXPECT_THAT(frame(), IsEmpty());
}

// A pair whose result nobody receives is not tested at all; once one side listens, it hears every event.
TEST_F(PhysicsTest, PairsNobodyReceivesAreLeftOutAndAReceiverHearsEveryEvent) {
    GameObject* zone = object("Zone", {0, 0, 0});
    collider<SphereCollider>(zone, true)->radius = 2;
    body(zone, true);
    GameObject* unit = object("Unit", {1, 0, 0});
    collider<CapsuleCollider>(unit, false);
    body(unit, true);
    GameObject* door = object("Door", {0.2f, 0, 0});
    collider<BoxCollider>(door, false);
    EXPECT_THAT(frame(), IsEmpty());
    EXPECT_EQ(Physics::instance()->contactCount(), 0u);   // zone-unit, zone-door, unit-door: nobody listens

    // The unit has been inside the zone for a frame, yet it hears an enter and not a stay: the
    // pair wasn't tested before, so for its new listener it begins now.
    unit->AddComponent<Probe>();
    EXPECT_THAT(frame(), UnorderedElementsAre("Unit.Enter(Zone)", "Unit.Collide(Door)"));
    // The solid contact with the door goes on as well, but the probe notes no event for that.
    EXPECT_THAT(frame(), ElementsAre("Unit.Stay(Zone)"));
    unit->transform()->setPosition({10, 0, 0});
    EXPECT_THAT(frame(), ElementsAre("Unit.Exit(Zone)"));

    // A solid pair with a dynamic body is tested for its push-out even when nobody listens.
    GameObject* crate = object("Crate", {-0.5f, 0, 0});
    collider<BoxCollider>(crate, false);
    body(crate, false);
    EXPECT_THAT(frame(), IsEmpty());
    // The one contact is crate and door. The crate also overlaps the zone, but that is a trigger
    // pair without a listener and is left out.
    EXPECT_EQ(Physics::instance()->contactCount(), 1u);
    // The crate's right face was at 0, which is 0.3 past the door's face at -0.3. It is pushed
    // back by that much, from -0.5 to -0.8.
    EXPECT_NEAR(crate->transform()->position().x, -0.8f, 1e-4);   // out of the door, whose face is at -0.3
}

// The layer collision matrix from content ("physics.json") and from code keeps layers apart in the step only.
class LayerMatrix : public EngineTest {
protected:
    LayerMatrix() : EngineTest(options()) {
        heard.clear();
        Application::targetFrameRate = 50;
    }
    // Static for the same reason as in SceneChange: the base class needs the options, and with
    // them the content directory, before this class exists.
    static TestOptions options() {
        static zd::testing::TempDir dir;
        dir.write("physics.json", R"({"ignoreLayerCollision": [[9, 9], [3, 4]]})");
        return dir.options();
    }
};

TEST_F(LayerMatrix, IgnoredLayersNeverMeetButCastsStillHitThem) {
    // The file names the pair as 3, 4 and it is asked for as 4, 3, so the setting has to hold in
    // both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 3));
    struct Case {
        const char* name;
        int layerA, layerB;
        bool meet;
    };
    const std::vector<Case> cases = {
        {"two sight zones", 9, 9, false},
        {"a sight zone and a fighter", 9, 0, true},
        {"a pair in either order", 4, 3, false},
        {"a pair set apart at run time", 0, 0, false},
    };
    // Set from code before the loop. It parts layer 0 from itself only, so the case of layers 9
    // and 0 still meets.
    Physics::IgnoreLayerCollision(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = t.create("A");
        a->layer = c.layerA;
        a->AddComponent<SphereCollider>()->isTrigger = true;
        a->AddComponent<Rigidbody>()->isKinematic = true;
        a->AddComponent<Probe>();
        GameObject* b = t.create("B");
        b->layer = c.layerB;
        b->transform()->setPosition({0.5f, 0, 0});
        b->AddComponent<SphereCollider>()->isTrigger = true;
        b->AddComponent<Rigidbody>()->isKinematic = true;
        b->AddComponent<Probe>();
        // Clears what the step at the end of the case before may have added, so the count belongs
        // to the next step alone.
        heard.clear();
        t.step();
        // Both objects have a probe, so a pair that meets gives two enters. A pair kept apart must
        // give none, although the shapes overlap just the same.
        EXPECT_EQ(heard.size(), c.meet ? 2u : 0u);
        // The mask names A's layer, so the ray from z = -5 must hit there even in the cases where
        // the layers ignore each other.
        EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10, LayerMask::of(c.layerA)));
        Destroy(a);
        Destroy(b);
        t.step();
    }
    // Lets layer 0 meet itself again, which also shows that a pair set apart from code can be
    // undone.
    Physics::IgnoreLayerCollision(0, 0, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
}

// The broad phase must find exactly the pairs a test of every pair against every other finds. Every object
// listens, so no pair is left out for want of a receiver.
TEST_F(PhysicsTest, BroadPhaseFindsTheSamePairsAsTestingEveryPair) {
    std::vector<Collider*> all;
    RandomSource r(7);
    for (int i = 0; i < 300; ++i) {
        GameObject* go = object("O" + std::to_string(i), {r.range(-60.f, 60.f), r.range(-2.f, 2.f), r.range(-60.f, 60.f)});
        go->transform()->setEulerAngles({0, r.range(0.f, 360.f), 0});
        Collider* c;
        switch (i % 3) {
            case 0: {
                auto* s = collider<SphereCollider>(go, i % 2 == 0);
                // Every 30th object is a sphere of radius 15 among ones of at most 3, ten in all.
                // Such large shapes overlap many small ones at once, as does the ground below,
                // which spans the whole field.
                s->radius = i % 30 == 0 ? 15 : r.range(0.2f, 3.f);
                c = s;
                break;
            }
            case 1: {
                auto* k = collider<CapsuleCollider>(go, false);
                k->radius = r.range(0.2f, 1.f);
                k->height = r.range(1.f, 4.f);
                c = k;
                break;
            }
            default: {
                auto* b = collider<BoxCollider>(go, i % 4 == 0);
                b->size = {r.range(0.5f, 6.f), r.range(0.5f, 3.f), r.range(0.5f, 6.f)};
                c = b;
            }
        }
        // Every fifth object has no body, so some of the pairs are two colliders without one,
        // which must not be counted.
        if (i % 5 != 0) body(go, true);
        go->AddComponent<Probe>();
        all.push_back(c);
    }
    GameObject* ground = object("Ground", {0, -1, 0});
    auto* g = collider<BoxCollider>(ground, false);
    g->size = {200, 1, 200};
    ground->AddComponent<Probe>();
    all.push_back(g);
    t.step();
    // Counted after the step. The bodies are all kinematic and so have not moved, which means both
    // counts see the same shapes.
    std::size_t expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            Rigidbody *a = all[i]->attachedRigidbody(), *b = all[j]->attachedRigidbody();
            // The same rules the step keeps: at least one side needs a body, and colliders of one
            // body don't meet.
            if ((!a && !b) || a == b) continue;
            const bool trigger = all[i]->isTrigger || all[j]->isTrigger;
            // A trigger pair counts only when the shapes really touch. A solid pair already counts
            // when the gap is within the contact offset, so using one margin for both would give a
            // different number.
            if (contact(all[i]->worldShape(), all[j]->worldShape(), trigger ? 0 : Physics::defaultContactOffset))
                ++expected;
        }
    // Guards against a layout with so few contacts that equal counts would prove little.
    EXPECT_GT(expected, 100u);
    EXPECT_EQ(Physics::instance()->contactCount(), expected);
}

// Hears enters and exits only, so the pairs that go on touching make no event.
class EnterExitProbe : public Behaviour {
public:
    void OnTriggerEnter(Collider& o) override { note("Enter", o); }
    void OnTriggerExit(Collider& o) override { note("Exit", o); }
    void note(const char* what, Collider& o) {
        heard.push_back(gameObject()->name + "." + what + "(" + o.gameObject()->name + ")");
    }
};

// Zones and units where some stand still from step to step and others move, turn or grow: the events of every
// step are those a test of every pair gives, whether or not a pair's answer is kept from the step before, with
// the zones hearing stays and without.
TEST_F(PhysicsTest, StandingAndMovingPairsHearWhatTestingEveryPairGives) {
    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "stays heard" : "stays not heard");
        struct Thing {
            GameObject* go;
            Collider* collider;
        };
        std::vector<Thing> zones, units;
        RandomSource r(5);
        GameObject* holder = object("Zones", {0, 0, 0});   // one body: the zones never meet each other
        body(holder, true);
        for (int i = 0; i < 12; ++i) {
            GameObject* z =
                object("Z" + std::to_string(i), {r.range(-8.f, 8.f), 0, r.range(-8.f, 8.f)}, holder->transform());
            auto* sphere = collider<SphereCollider>(z, true);
            sphere->radius = r.range(1.f, 3.f);
            if (stays)
                z->AddComponent<Probe>();
            else
                z->AddComponent<EnterExitProbe>();
            zones.push_back({z, sphere});
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* u = object("U" + std::to_string(i), {r.range(-8.f, 8.f), 0, r.range(-8.f, 8.f)});
            Collider* c = i % 5 == 0 ? static_cast<Collider*>(collider<BoxCollider>(u, false))
                                     : static_cast<Collider*>(collider<CapsuleCollider>(u, false));
            units.push_back({u, c});
        }
        // The pairs touching after the step before, by name. It starts empty for each round, so
        // whatever overlaps at the first step is expected as an enter.
        std::set<std::pair<std::string, std::string>> inside;
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            for (std::size_t k = 0; k < units.size(); ++k) {
                Transform& pose = *units[k].go->transform();
                // A unit changes in three steps of six and stands in the other three, shifted by
                // its index. Unit 0 moves at step 0, turns at 1, grows at 2 and stands at 3 to 5,
                // while unit 1 is one phase ahead. So every step has both changed and unchanged
                // pairs.
                switch ((step + int(k)) % 6) {
                    case 0:
                        pose.setPosition(pose.position() + Vector3{r.range(-1.f, 1.f), 0, r.range(-1.f, 1.f)});
                        break;
                    case 1: pose.Rotate({0, r.range(-30.f, 30.f), r.range(-10.f, 10.f)}); break;
                    case 2:
                        // Boxes have no radius to change, so for them this phase is one more step
                        // of standing.
                        if (auto* capsule = dynamic_cast<CapsuleCollider*>(units[k].collider))
                            capsule->radius = r.range(0.3f, 0.8f);
                        break;
                    default: break;   // stands
                }
            }
            // Every fourth step one zone moves and the units around it may stand, so a kept answer
            // has to be given up when either side changes. Over 120 steps that is 30 moves, shared
            // out in turn among 12 zones.
            if (step % 4 == 0) {
                Transform& z = *zones[std::size_t(step / 4) % zones.size()].go->transform();
                z.setPosition(z.position() + Vector3{r.range(-0.5f, 0.5f), 0, 0});
            }
            // Worked out before the frame but after the moves. The step itself moves nothing here,
            // since the units have no body and the zones' body is kinematic.
            std::vector<std::string> expected;
            std::set<std::pair<std::string, std::string>> now;
            for (const Thing& z : zones)
                for (const Thing& u : units)
                    if (contact(z.collider->worldShape(), u.collider->worldShape(), 0))
                        now.insert({z.go->name, u.go->name});
            for (const auto& [z, u] : now)
                if (!inside.count({z, u})) expected.push_back(z + ".Enter(" + u + ")");
            // A pair from the step before either goes on or has ended. Without stays only the
            // ended ones are listed, so a stay that reaches the log in that round fails the
            // comparison.
            for (const auto& [z, u] : inside)
                if (stays || !now.count({z, u}))
                    expected.push_back(z + (now.count({z, u}) ? ".Stay(" : ".Exit(") + u + ")");
            EXPECT_THAT(frame(), UnorderedElementsAreArray(expected));
            inside = now;
        }
        EXPECT_GT(inside.size(), 5u);
        // Pairs that still touch have to be counted even in the round where no probe hears their
        // stays.
        EXPECT_EQ(Physics::instance()->contactCount(), inside.size());
        // Takes the zones along, as they are its children. The step below then clears the world
        // before the next round uses the same names.
        Destroy(holder);
        for (const Thing& u : units) Destroy(u.go);
        t.step();
    }
}

// ---- shapes ----

struct ContactCase {
    const char* name;
    ColliderShape a, b;
    bool touching;
    float depth;
    Vector3 normal;
};

// The box sizes given are half extents. A sphere centred 0.2 inside a face with radius 0.5 has a
// depth of 0.2 + 0.5 = 0.7. The standing capsule past the corner is 0.28 away from it, beyond its
// radius of 0.2, although its distance along x or z alone is just 0.2.
TEST(Shapes, ContactDepthAndNormalFollowTheTableOfCases) {
    const Vector3 kAxes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    // Turned by 45 degrees about y, a box of half extent 1 points an edge along x that reaches
    // 1.41421. That is where the depth 1 + 1.41421 - 2.3 comes from.
    const Quaternion q = Quaternion::Euler(0, 45, 0);
    const Vector3 turnedAxes[3] = {q * kAxes[0], q * kAxes[1], q * kAxes[2]};
    const std::vector<ContactCase> cases = {
        {"spheres overlapping", ColliderShape::sphere({0, 0, 0}, 1), ColliderShape::sphere({1.5f, 0, 0}, 1), true, 0.5f,
         {1, 0, 0}},
        {"spheres apart", ColliderShape::sphere({0, 0, 0}, 1), ColliderShape::sphere({2.1f, 0, 0}, 1), false, 0, {}},
        {"crossed capsules", ColliderShape::capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         ColliderShape::capsule({0, 0.8f, -2}, {0, 0.8f, 2}, 0.5f), true, 0.2f, {0, 1, 0}},
        {"sphere above a box", ColliderShape::sphere({0, 1.4f, 0}, 0.5f),
         ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1}), true, 0.1f, {0, -1, 0}},
        {"sphere centre inside a box leaves by the nearest face", ColliderShape::sphere({0.8f, 0, 0}, 0.5f),
         ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1}), true, 0.7f, {-1, 0, 0}},
        {"box below a standing capsule", ColliderShape::box({0, -0.5f, 0}, kAxes, {10, 0.5f, 10}),
         ColliderShape::capsule({3, 0.45f, 3}, {3, 1.45f, 3}, 0.5f), true, 0.05f, {0, 1, 0}},
        {"capsule lying past a box corner", ColliderShape::capsule({1.2f, 2, 1.2f}, {1.2f, -2, 1.2f}, 0.2f),
         ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1}), false, 0, {}},
        {"boxes face to face", ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1}),
         ColliderShape::box({1.9f, 0.3f, 0}, kAxes, {1, 1, 1}), true, 0.1f, {1, 0, 0}},
        {"turned box into a box by its edge", ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1}),
         ColliderShape::box({2.3f, 0, 0}, turnedAxes, {1, 1, 1}), true, 1 + 1.41421f - 2.3f, {1, 0, 0}},
        {"turned box apart", ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1}),
         ColliderShape::box({2.5f, 0, 2.5f}, turnedAxes, {1, 1, 1}), false, 0, {}},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = contact(c.a, c.b);
        // Stops the whole table on a wrong answer, as there would be no hit to read depth and
        // normal from.
        ASSERT_EQ(hit.has_value(), c.touching);
        if (!hit) continue;
        EXPECT_NEAR(hit->depth, c.depth, 1e-3);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3);
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3);
        // The same pair the other way round has the opposite normal.
        auto back = contact(c.b, c.a);
        // Swapping the shapes picks the other order of types, such as box and sphere instead of
        // sphere and box, and both have to agree.
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->depth, hit->depth, 1e-3);
        EXPECT_NEAR(back->normal.x, -hit->normal.x, 1e-3);
    }
}

// The trigger's yes-or-no test against the full contact with no slop, on the table above and on pairs set just
// inside, on and just outside touching.
TEST(Shapes, OverlapAgreesWithContactOnTheTableOfCases) {
    const Vector3 kAxes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    std::vector<std::pair<ColliderShape, ColliderShape>> pairs = {
        {ColliderShape::sphere({0, 0, 0}, 1), ColliderShape::sphere({1.5f, 0, 0}, 1)},
        {ColliderShape::sphere({0, 0, 0}, 1), ColliderShape::sphere({2, 0, 0}, 1)},
        {ColliderShape::sphere({0, 0, 0}, 1), ColliderShape::sphere({0, 0, 0}, 1)},
        {ColliderShape::capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), ColliderShape::capsule({0, 0.8f, -2}, {0, 0.8f, 2}, 0.5f)},
        {ColliderShape::capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), ColliderShape::capsule({0, 1, -2}, {0, 1, 2}, 0.5f)},
        {ColliderShape::capsule({0, 0, 0}, {0, 2, 0}, 0.5f), ColliderShape::capsule({1, 0, 0}, {1, 2, 0}, 0.5f)},
        {ColliderShape::sphere({0, 1.4f, 0}, 0.5f), ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1})},
        {ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1}), ColliderShape::sphere({0, 1.5f, 0}, 0.5f)},
        {ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1}), ColliderShape::box({2, 0, 0}, kAxes, {1, 1, 1})},
        {ColliderShape::capsule({1.2f, 2, 1.2f}, {1.2f, -2, 1.2f}, 0.2f), ColliderShape::box({0, 0, 0}, kAxes, {1, 1, 1})},
    };
    RandomSource r(11);
    for (int i = 0; i < 2000; ++i) {
        // Centres up to 50 units from the origin, so that rounding in the coordinates comes into
        // play at the edge.
        const Vector3 c{r.range(-50.f, 50.f), r.range(0.f, 2.f), r.range(-50.f, 50.f)};
        const float sight = r.range(1.f, 6.f), body = r.range(0.2f, 1.f), height = r.range(0.f, 2.f);
        const float angle = r.range(0.f, 6.2831853f);
        // Around the distance where they just touch, down to the last bits.
        const float gap = sight + body + (i % 3 == 0 ? 0.f : r.range(-1e-5f, 1e-5f)) * (i % 7 == 0 ? 1e5f : 1.f);
        // The gap is the sum of the radii, plus nothing for every third i, else up to 1e-5 either
        // way, or up to 1 either way when i is a multiple of 7. So i = 0 is exactly touching, i =
        // 1 within 1e-5 of it and i = 7 clearly in or out. The capsule stands upright from this
        // point, so this lower end is its nearest point to the centre.
        const Vector3 at = c + Vector3{std::cos(angle), 0, std::sin(angle)} * gap;
        const ColliderShape zone = ColliderShape::sphere(c, sight);
        const ColliderShape capsule = ColliderShape::capsule(at, at + Vector3{0, height, 0}, body);
        pairs.push_back({zone, capsule});
        pairs.push_back({capsule, zone});
        pairs.push_back({capsule, ColliderShape::capsule(c, c + Vector3{r.range(-1.f, 1.f), 1, 0}, sight)});
    }
    int touching = 0;
    for (const auto& [a, b] : pairs) {
        // No slop here, as a margin would let the contact report pairs that are still a little
        // apart.
        const bool full = contact(a, b, 0).has_value();
        EXPECT_EQ(overlaps(a, b), full);
        touching += full;
    }
    // With 6010 pairs this asks for more than 500 of each answer, so a test that says yes or no
    // every time can't pass.
    EXPECT_GT(touching, 500);
    EXPECT_LT(touching, int(pairs.size()) - 500);
}

// ---- queries ----

class Queries : public PhysicsTest {
protected:
    // Each object sits in its own direction from the point (0, 1, 0), except for Zone, Ball and
    // Crate, which stand in a row along z with front faces at 1.5, 4 and 9. Leaving out triggers
    // or layers thus changes which of them is hit first. The tests run no step, so the queries
    // must find these colliders without one.
    Queries() {
        GameObject* ground = object("Ground", {0, -0.5f, 0});
        collider<BoxCollider>(ground, false)->size = {100, 1, 100};
        collider<SphereCollider>(object("Zone", {0, 1, 2}), true)->radius = 0.5f;
        collider<SphereCollider>(object("Ball", {0, 1, 5}), false)->radius = 1;
        GameObject* crate = object("Crate", {0, 1, 10});
        crate->layer = 8;
        collider<BoxCollider>(crate, false)->size = {2, 2, 2};
        collider<CapsuleCollider>(object("Pillar", {0, 1, -5}), false);
        GameObject* turned = object("Turned", {10, 1, 0});
        turned->transform()->setEulerAngles({0, 45, 0});
        collider<BoxCollider>(turned, false)->size = {2, 2, 2};
        GameObject* hidden = object("Hidden", {-3, 1, 0});
        hidden->layer = Physics::IgnoreRaycastLayer;
        collider<BoxCollider>(hidden, false);
    }
};

// The distance is in world units whatever the length of the direction, and it is read only when a
// hit is expected.
struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expect;   // the object hit, or null
    float distance;
};

// The capsule's rounded top is at 2, so a ray down from 10 goes 8. The turned box shows its edge,
// which is 1.41421 nearer than its centre at 10. A ray that starts inside the ball doesn't hit
// that ball.
TEST_F(Queries, RaycastsFollowTheTableOfCases) {
    using Q = QueryTriggerInteraction;
    const int all = Physics::DefaultRaycastLayers;
    const std::vector<RayCase> cases = {
        {"triggers are hit by default", {0, 1, 0}, {0, 0, 1}, 100, all, Q::UseGlobal, "Zone", 1.5f},
        {"triggers ignored", {0, 1, 0}, {0, 0, 1}, 100, all, Q::Ignore, "Ball", 4},
        {"too short", {0, 1, 0}, {0, 0, 1}, 3.9f, all, Q::Ignore, nullptr, 0},
        {"layer mask leaves only the crate", {0, 1, 0}, {0, 0, 1}, 100, LayerMask::of(8), Q::Collide, "Crate", 9},
        {"down onto the ground", {20, 5, 20}, {0, -1, 0}, 100, all, Q::Ignore, "Ground", 5},
        {"a ray from inside the ball passes it", {0, 1, 5}, {0, 0, 1}, 100, LayerMask::of(0), Q::Ignore, nullptr, 0},
        {"capsule side", {0, 1, 0}, {0, 0, -1}, 100, all, Q::Ignore, "Pillar", 4.5f},
        {"capsule from above onto its rounded top", {0, 10, -5}, {0, -1, 0}, 100, all, Q::Ignore, "Pillar", 8},
        {"turned box by its edge", {0, 1, 0}, {1, 0, 0}, 100, all, Q::Ignore, "Turned", 10 - 1.41421f},
        {"the ignore-raycast layer is left out by default", {0, 1, 0}, {-1, 0, 0}, 100, all, Q::Ignore, nullptr, 0},
        {"unless the mask names it", {0, 1, 0}, {-1, 0, 0}, 100, Physics::AllLayers, Q::Ignore, "Hidden", 2.5f},
        {"a direction of any length", {0, 1, 0}, {0, 0, 7}, 100, all, Q::Ignore, "Ball", 4},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // The form without a hit result has to answer the same as the one with it.
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), got);
        ASSERT_EQ(got, c.expect != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        // The direction is normalized first because one case uses a length of 7. Multiplying by it
        // as it stands would put the expected point seven times too far away.
        const Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR((hit.point - expectedPoint).magnitude(), 0, 1e-3);
    }
}

TEST_F(Queries, GlobalTriggerSettingRaysFromACameraAndLinecasts) {
    RaycastHit hit;
    // Read by queries that leave the trigger choice to the global setting, as the next ray does.
    // It is shared by all queries, so it is put back before the line casts, which need to hit the
    // zone.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 1, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.transform()->gameObject()->name, "Ball");
    // The normal faces back toward the start of the ray.
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
    Physics::queriesHitTriggers = true;

    // A line stops at its end point.
    EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 3}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
    // With the zone left out, the next thing on the line is the ball at 4, beyond the end at 3.
    // The line cast that follows reaches to 4.5 and so does hit it.
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 3}, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 4.5f}, hit, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 4, 1e-4);
    // A line without length has no direction and must simply hit nothing.
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 0}));

    // A collider switched off is not hit.
    Engine::current().find("Ball")->GetComponent<SphereCollider>()->setEnabled(false);
    // The ball is passed in the very next query, without a step in between. The line then goes on
    // to the crate, whose face at 9 is just within the end at 9.5.
    EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 9.5f}, hit, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "Crate");
}

}  // namespace
