// The order in which the engine calls components: scene load, run-time and late instantiation,
// activation, destruction, and faults that must not stop the others.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/TypeRegistry.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;
using ::testing::ElementsAre;

namespace {

// One list for Recorder and Spawner, so that calls of different objects can be compared in order.
std::vector<std::string> events;

class Recorder : public Behaviour {
public:
    int value = 0;
    bool throwInUpdate = false;
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    // The value is written into the event, which shows whether a field was set before Start ran:
    // "A.Start:1" needs the 1 from the scene.
    void Start() override { note("Start:" + std::to_string(value)); }
    void Update() override {
        note("Update");
        // The event is noted before the throw, so a failing Update is counted like any other.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void note(const std::string& what) { events.push_back(gameObject()->name + "." + what); }
};

}  // namespace

// The names given here are the keys under which scene and template files set the fields, as
// "value": 1 does for object A.
ZD_REGISTER(Recorder) {
    ZD_FIELD(value);
    ZD_FIELD(throwInUpdate);
}

namespace {

class Lifecycle : public EngineTest {
protected:
    Lifecycle() : EngineTest(options()) { events.clear(); }
    // Static, because it supplies the argument of the base constructor and so runs before the
    // fixture exists.
    static TestOptions options() { return dir().options(); }
    static const TempDir& dir() {
        // One folder for all tests of this fixture, kept until the program ends. The second static
        // fills it on the first call only, and has to come after the folder it writes to.
        static TempDir d;
        [[maybe_unused]] static bool written = [] {
            d.write("scenes/Two.json", R"j({"objects": [
                {"name": "A", "components": [{"type": "Recorder", "value": 1}]},
                {"name": "B", "components": [{"type": "Recorder", "value": 2}],
                 "children": [{"name": "C", "active": false, "components": [{"type": "Recorder"}]}]}]})j");
            d.write("templates/Thing.json", R"j({"object": {"name": "Thing", "components": [{"type": "Recorder"}]}})j");
            return true;
        }();
        return d;
    }
};

TEST_F(Lifecycle, SceneLoadCreatesEveryActiveObjectBeforeAnyStarts) {
    // Awake and OnEnable run inside the load, object by object, while Start waits for the next
    // step. C is inactive and so leaves no event.
    t.engine().loadScene("Two");
    EXPECT_THAT(events, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
    events.clear();
    t.step();
    // Every Start comes before the first Update, so an Update can count on the other objects of
    // the scene having started.
    EXPECT_THAT(events, ElementsAre("A.Start:1", "B.Start:2", "A.Update", "B.Update"));
    events.clear();
    // An inactive object's components are created when it is first activated.
    t.engine().find("B")->transform()->Find("C")->gameObject()->SetActive(true);
    EXPECT_THAT(events, ElementsAre("C.Awake", "C.OnEnable"));
}

// Instantiated objects start before their first frame, after their creator has set their fields: whether the
// creator runs in an Update, an invocation or the completion of a later step.
class Spawner : public Behaviour {
public:
    Ref<Template> thing;
    int phase = 0;   // 0: in Update, 1: in an invocation, 2: in a sequence after a wait
    void Start() override {
        thing = Engine::current().assets().get<Template>("Thing");
        if (phase == 1) invoke(&Spawner::spawn, 0.05);
        if (phase == 2) StartCoroutine(later());
    }
    void Update() override {
        // The equality holds in a single frame, so one object is made. Phase 0 comes first in the
        // test's loop, while the engine is new and frame 2 is still ahead.
        if (phase == 0 && Time::frameCount == 2) spawn();
    }
    void spawn() {
        // Awake and OnEnable run within this call, so they come before "created" and cannot see
        // the 42 set afterwards. Start runs later and does see it.
        GameObject* go = Instantiate(*thing, Vector3{1, 2, 3}, Quaternion::identity());
        events.push_back("created");
        go->GetComponent<Recorder>()->value = 42;
    }
    Routine later() {
        co_await wait(0.05);
        spawn();
    }
};

TEST_F(Lifecycle, InstantiatedObjectStartsAfterItsCreatorSetItsFields) {
    for (int phase : {0, 1, 2}) {
        SCOPED_TRACE(phase);
        events.clear();
        auto* s = t.create("S")->AddComponent<Spawner>();
        // Set before the first step, so Start already finds it and picks the matching way to
        // spawn.
        s->phase = phase;
        t.run(0.2);
        // The slice below needs four events to be there. Only these are compared, as the number of
        // updates that follow is of no interest.
        ASSERT_GE(events.size(), 4u);
        EXPECT_THAT(std::vector<std::string>(events.begin(), events.begin() + 4),
                    ElementsAre("Thing.Awake", "Thing.OnEnable", "created", "Thing.Start:42"));
        Destroy(s->gameObject());
        // The spawned objects have to go as well, or their updates would mix with the events of
        // the next phase. The step after the loop carries the removal out.
        for (auto* go : GameObject::FindGameObjectsWithTag("Untagged"))
            if (go->name == "Thing") Destroy(go);
        t.step();
    }
}

TEST_F(Lifecycle, DeactivationAndDestructionCallDisableThenDestroyOnce) {
    auto* r = t.add<Recorder>("X");
    t.step();
    events.clear();
    r->gameObject()->SetActive(false);
    // The object is inactive already, so the second call adds no event.
    r->gameObject()->SetActive(false);
    EXPECT_THAT(events, ElementsAre("X.OnDisable"));
    events.clear();
    t.step();
    EXPECT_THAT(events, ::testing::IsEmpty());   // no Update while inactive
    r->gameObject()->SetActive(true);
    r->setEnabled(false);
    // Destroy records nothing by itself. The two events come from the activation and from
    // switching the component off, and OnDestroy follows in the next step.
    Destroy(r->gameObject());
    EXPECT_THAT(events, ElementsAre("X.OnEnable", "X.OnDisable"));
    events.clear();
    t.step();
    EXPECT_THAT(events, ElementsAre("X.OnDestroy"));   // disabled: no second OnDisable
}

TEST_F(Lifecycle, AFaultInOneComponentIsLoggedAndTheOthersGoOn) {
    // Faults are what this test provokes, so the fixture must not expect a run without them.
    expectNoFaults = false;
    auto* bad = t.add<Recorder>("Bad");
    bad->throwInUpdate = true;
    t.add<Recorder>("Good");
    t.step(3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Good.Update"), 3);
    // The failing component is called again in every frame; a fault does not switch it off. Three
    // steps give three updates and three faults.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Bad.Update"), 3);
    ASSERT_EQ(t.faults().size(), 3u);
    EXPECT_EQ(t.faults()[0], "Recorder.Update on 'Bad': boom");
}

TEST_F(Lifecycle, HandlesReadAsNoneOnceTheObjectIsGone) {
    GameObject* parent = t.create("P");
    GameObject* child = t.create("C", parent->transform());
    Ref<GameObject> p = parent, c = child;
    Ref<Recorder> r = child->AddComponent<Recorder>();
    // Destroying the parent also takes its child and the child's component, though no call names
    // them.
    Destroy(parent);
    EXPECT_TRUE(p && c && r);   // still there until the end of the frame
    t.step();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.get(), nullptr);
    // Access through a dead handle throws, whereas get() returns null. Code that asks for the raw
    // pointer has to test it.
    EXPECT_THROW(r->value = 1, MissingReference);
    EXPECT_EQ(t.engine().find("C"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyHappensOnGameTime) {
    Ref<GameObject> go = t.create("Corpse");
    Destroy(go.get(), 10);
    // With the scale at 0, twenty seconds of running add no game time, so the delay of 10 is still
    // whole afterwards.
    Time::timeScale = 0;
    t.run(20);
    EXPECT_TRUE(go);
    Time::timeScale = 1;
    t.run(9.9);
    EXPECT_TRUE(go);
    // Game time is now 9.9 + 0.2 = 10.1, just past the delay.
    t.run(0.2);
    EXPECT_FALSE(go);
}

TEST_F(Lifecycle, SurvivorsOutliveSceneLoads) {
    auto* keep = t.add<Recorder>("Keep");
    DontDestroyOnLoad(keep->gameObject());
    Ref<GameObject> other = t.create("Other");
    t.engine().loadScene("Two");
    EXPECT_TRUE(Ref<Recorder>(keep));
    // The object is gone as soon as the load returns, without a step in between, unlike one
    // removed through Destroy.
    EXPECT_FALSE(other);
    EXPECT_EQ(t.engine().sceneName(), "Two");
}

TEST_F(Lifecycle, AsyncSceneLoadReportsProgressThenActivates) {
    auto op = t.engine().loadSceneAsync("Two");
    // The first value is taken before any step, so the five values stand for the start and four
    // steps.
    std::vector<float> seen{op->progress};
    while (!op->isDone) {
        t.step();
        seen.push_back(op->progress);
    }
    EXPECT_THAT(seen, ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0, 0.3f, 0.6f, 0.9f, 1}));
    EXPECT_NE(t.engine().find("A"), nullptr);
}

}  // namespace
