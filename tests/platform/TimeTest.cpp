// Invocations and timed sequences on game time: due times, pauses, cancellation, and the end of a
// sequence with its host.
#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/TypeRegistry.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;

namespace {

// Runs delayed calls and coroutine sequences in frames of 0.02 s and checks the time, frame or
// order in which each step lands. Ticker's calls write to these two vectors, which outlive a test
// and are therefore cleared by the Timing constructor. Runner's sequences instead add letters to a
// trace on the component, where a Guard also notes the moment the coroutine frame is destroyed.
// Relay compares the frame in which it asks for a call with the frame in which the call runs.
std::vector<double> stamps;
std::vector<std::string> notes;

class Ticker : public Behaviour {
public:
    void tick() { stamps.push_back(Time::time); }
    void once() { notes.push_back("once"); }
    // Each run books the next one 0.1 s later, so the chain goes on by itself until it is
    // cancelled or its object goes.
    void loop() {
        stamps.push_back(Time::time);
        invoke(&Ticker::loop, 0.1);
    }
    void fail() { throw std::runtime_error("bad tick"); }
};

// Sits in a coroutine as a local, so its destructor shows when the frame is torn down, whether by
// finishing or by being stopped. The string must outlive that frame.
struct Guard {
    std::string* log;
    ~Guard() { log->append("destroyed"); }
};

class Runner : public Behaviour {
public:
    std::string trace;
    // Each letter marks a resumption. A full run leaves "abcde" and then "destroyed", as the guard
    // goes last; a run cut short in its first wait leaves "adestroyed".
    Routine steps(double w) {
        Guard g{&trace};
        trace += "a";
        co_await wait(w);
        trace += "b";
        co_await nextFrame();
        trace += "c";
        // The nested sequence runs to its end before this one goes on, so d comes before e.
        co_await inner();
        trace += "e";
    }
    Routine inner() {
        co_await wait(0.5);
        trace += "d";
    }
    // Has no end of its own, so the guard speaks only when something else destroys the sequence.
    Routine forever() {
        Guard g{&trace};
        for (;;) co_await wait(1);
    }
    Routine throws() {
        // The wait moves the throw out of StartCoroutine and into a later frame.
        co_await wait(0.1);
        throw std::runtime_error("sequence broke");
    }
};

// Asks for a zero-delay invocation from inside a frame: from its Start, its Update or another invocation.
class Relay : public Behaviour {
public:
    enum class From { Start, Update, Invocation } from = From::Start;
    // -1 means not yet. Update relies on it to ask only once, as a second ask would overwrite the
    // frame number.
    int askedIn = -1, ranIn = -1;

    void Start() override {
        if (from == From::Start) ask();
        // The short delay makes ask itself run as an invocation, which is the third case.
        if (from == From::Invocation) invoke(&Relay::ask, 0.05);
    }
    void Update() override {
        if (from == From::Update && askedIn < 0) ask();
    }
    void ask() {
        askedIn = Time::frameCount;
        invoke(&Relay::late, 0);
    }
    void late() { ranIn = Time::frameCount; }
};

}  // namespace

ZD_REGISTER(Relay) {
    ZD_METHOD(ask);
    ZD_METHOD(late);
}
ZD_REGISTER(Ticker) {
    ZD_METHOD(tick);
    ZD_METHOD(once);
    ZD_METHOD(loop);
}
ZD_REGISTER(Runner) {}

namespace {

class Timing : public EngineTest {
protected:
    Timing() {
        stamps.clear();
        notes.clear();
        Application::targetFrameRate = 50;   // frames of 0.02 s
    }
    std::vector<double> rounded() const {
        std::vector<double> r;
        // Summed frame times carry small floating-point errors; rounding to hundredths lets the
        // tests compare with plain numbers such as 0.3.
        for (double s : stamps) r.push_back(std::round(s * 100) / 100);
        return r;
    }
};

TEST_F(Timing, SelfInvocationRepeatsOnGameTimeAndHoldsWhilePaused) {
    auto* k = t.add<Ticker>();
    k->invoke(&Ticker::loop, 0.1);
    t.run(0.3);
    Time::timeScale = 0;
    // Five seconds with the time scale at 0 add no stamps. The 0.11 s after them bring game time
    // to about 0.41, just past the fourth call.
    t.run(5);
    Time::timeScale = 1;
    t.run(0.11);
    EXPECT_THAT(rounded(), ElementsAre(0.1, 0.2, 0.3, 0.4));
}

TEST_F(Timing, RepeatingInvocationByNameAndItsCancellation) {
    auto* k = t.add<Ticker>();
    // The first call comes after 1 s and the others every 0.5 s, so 2.01 s hold calls at 1.0, 1.5
    // and 2.0.
    k->invokeRepeating("tick", 1, 0.5);
    EXPECT_TRUE(k->isInvoking("tick"));
    EXPECT_FALSE(k->isInvoking(&Ticker::once));
    t.run(2.01);
    // Started by its name and cancelled by member pointer: both must lead to the same booking.
    k->cancelInvoke(&Ticker::tick);
    EXPECT_FALSE(k->isInvoking("tick"));
    t.run(2);
    EXPECT_THAT(rounded(), ElementsAre(1.0, 1.5, 2.0));
}

TEST_F(Timing, AZeroDelayRunsOnTheNextFrameNotTheSameOne) {
    auto* k = t.add<Ticker>();
    t.step();
    k->invoke(&Ticker::once, 0);
    EXPECT_TRUE(notes.empty());
    t.step();
    EXPECT_THAT(notes, ElementsAre("once"));
}

TEST_F(Timing, AZeroDelayAskedForInsideAFrameRunsOnTheNextOne) {
    for (Relay::From from : {Relay::From::Start, Relay::From::Update, Relay::From::Invocation}) {
        SCOPED_TRACE(int(from));
        GameObject* go = t.create("Relay");
        // Kept inactive until from is set, so that Start can't run with the wrong case.
        go->SetActive(false);
        auto* r = go->AddComponent<Relay>();
        r->from = from;
        go->SetActive(true);
        t.run(0.2);
        ASSERT_GE(r->askedIn, 0);
        // Equality catches a call in the same frame as well as one that comes a frame late.
        EXPECT_EQ(r->ranIn, r->askedIn + 1);
    }
}

TEST_F(Timing, InvocationsRunOnInactiveObjectsAndDieWithThem) {
    auto* k = t.add<Ticker>();
    k->invokeRepeating(&Ticker::tick, 0.1, 0.1);
    k->gameObject()->SetActive(false);
    // Covers the calls at 0.1 and 0.2. After the Destroy, a surviving repeat would add about ten
    // more in the next second.
    t.run(0.21);
    EXPECT_EQ(stamps.size(), 2u);
    Destroy(k->gameObject());
    t.run(1);
    EXPECT_EQ(stamps.size(), 2u);
}

TEST_F(Timing, AFaultyInvocationIsLoggedAndItsLoopGoesOn) {
    // Set in the tests that cause faults on purpose.
    expectNoFaults = false;
    auto* k = t.add<Ticker>("K");
    k->invokeRepeating(&Ticker::fail, 0.1, 0.1);
    t.run(0.35);
    // Calls fall at 0.1, 0.2 and 0.3; three faults show that a throw doesn't end the repetition.
    ASSERT_EQ(t.faults().size(), 3u);
    EXPECT_EQ(t.faults()[0], "Ticker.invocation on 'K': bad tick");
}

TEST_F(Timing, ASequenceRunsItsStepsAtTheirTimes) {
    auto* r = t.add<Runner>();
    r->StartCoroutine(r->steps(0.2));
    EXPECT_EQ(r->trace, "a");   // runs at once up to its first wait
    // Nine frames, one short of the 0.2 s wait. The tenth gives b, and the eleventh gives c and
    // enters inner, whose 0.5 s take 25 more frames: 24 in the next run and one in the last step.
    // That step finishes both sequences.
    t.run(0.18);
    EXPECT_EQ(r->trace, "a");
    t.step();
    EXPECT_EQ(r->trace, "ab");
    t.step();
    EXPECT_EQ(r->trace, "abc");
    t.run(0.48);
    EXPECT_EQ(r->trace, "abc");
    t.step();
    EXPECT_EQ(r->trace, "abcdedestroyed");
}

TEST_F(Timing, AWaitOfZeroResumesOnTheNextFrame) {
    auto* r = t.add<Runner>();
    r->StartCoroutine(r->steps(0));
    EXPECT_EQ(r->trace, "a");
    t.step();
    EXPECT_EQ(r->trace, "ab");
}

TEST_F(Timing, TimeScaleZeroHoldsGameWaitsButNotRealtimeOnes) {
    struct Both : Behaviour {
        std::string trace;
        Routine game() {
            co_await wait(0.1);
            trace += "g";
        }
        Routine real() {
            co_await waitRealtime(0.1);
            trace += "r";
        }
    };
    auto* b = t.create()->AddComponent<Both>();
    b->StartCoroutine(b->game());
    b->StartCoroutine(b->real());
    Time::timeScale = 0;
    // A second of real time ends the realtime wait, while the game wait keeps its full 0.1 s for
    // after the pause.
    t.run(1);
    EXPECT_EQ(b->trace, "r");
    Time::timeScale = 1;
    t.run(0.12);
    EXPECT_EQ(b->trace, "rg");
}

// A sequence runs on the component that started it, which may be another object's; it ends with that host.
TEST_F(Timing, ASequenceEndsWhenItsHostIsDestroyedOrDeactivated) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        auto* owner = t.add<Runner>("Owner");
        auto* host = t.add<Runner>("Host");
        // The sequence uses owner's members but belongs to host, so owner's trace is still there
        // to read once host is gone.
        host->StartCoroutine(owner->forever());
        t.run(2.5);
        EXPECT_EQ(owner->trace, "");
        if (destroy)
            Destroy(host->gameObject());
        else
            host->gameObject()->SetActive(false);
        t.step();
        EXPECT_EQ(owner->trace, "destroyed");   // the coroutine frame and its locals are gone
        EXPECT_EQ(t.engine().scheduler().pendingWaits(), 1u);   // a stale entry, ignored when due
        // The sequence last resumed at 2 s and its next wait is due at 3 s. This run goes past
        // that, and the leftover entry is removed.
        t.run(1.1);
        EXPECT_EQ(t.engine().scheduler().pendingWaits(), 0u);
    }
}

TEST_F(Timing, AFaultInASequenceIsLoggedWithItsName) {
    expectNoFaults = false;
    auto* r = t.add<Runner>("R");
    r->StartCoroutine(r->throws());
    t.run(0.2);
    ASSERT_EQ(t.faults().size(), 1u);
    // The log names the coroutine function, though StartCoroutine was given only its result.
    EXPECT_EQ(t.faults()[0], "Runner.throws on 'R': sequence broke");
}

TEST_F(Timing, WaitUntilResumesInTheFrameItsConditionHolds) {
    struct Waiter : Behaviour {
        bool go = false, done = false;
        Routine run() {
            co_await waitUntil([this] { return go; });
            done = true;
        }
    };
    auto* w = t.create()->AddComponent<Waiter>();
    w->StartCoroutine(w->run());
    // The condition is false for five frames, then one step after the flag is set is enough.
    t.step(5);
    EXPECT_FALSE(w->done);
    w->go = true;
    t.step();
    EXPECT_TRUE(w->done);
}

// A handle is empty once its sequence is over, whichever way it ends; stopping ends it where it waits.
TEST_F(Timing, ARoutineHandleRunsUntilItsSequenceEndsIsStoppedOrLosesItsHost) {
    struct Case {
        const char* what;
        std::function<void(Runner&, RoutineHandle&)> end;
        const char* trace;
    };
    // The first row's 1 s covers the whole sequence of 0.2 s, one frame and 0.5 s. The null trace
    // belongs to the row whose component is destroyed and is never compared.
    const Case cases[] = {
        {"ends", [&](Runner&, RoutineHandle&) { t.run(1); }, "abcdedestroyed"},
        {"stopped", [](Runner&, RoutineHandle& h) { h.stop(); }, "adestroyed"},
        {"host destroyed", [](Runner& r, RoutineHandle&) { Destroy(r.gameObject()); }, nullptr},
        {"host deactivated", [](Runner& r, RoutineHandle&) { r.gameObject()->SetActive(false); }, "adestroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* r = t.add<Runner>("R");
        // Turns empty when the Runner is destroyed, which the raw pointer r can't show.
        const Ref<Runner> host(r);
        RoutineHandle h = r->StartCoroutine(r->steps(0.2));
        EXPECT_TRUE(h.running());
        c.end(*r, h);
        t.step();
        EXPECT_FALSE(h.running());
        EXPECT_FALSE(h);
        if (!host) continue;  // its trace went with it
        const std::string trace = r->trace;
        EXPECT_EQ(trace, c.trace);
        h.stop();  // again, or after the end: nothing
        t.run(1);
        EXPECT_EQ(r->trace, trace);  // no late step
    }
}

TEST_F(Timing, ASequenceThatEndsAtOnceGivesAnEmptyHandle) {
    struct Quick : Behaviour {
        Routine none() { co_return; }
    };
    auto* q = t.create()->AddComponent<Quick>();
    // With nothing to wait for, the sequence is over before StartCoroutine returns. A default
    // handle behaves the same, and stopping it does nothing.
    EXPECT_FALSE(q->StartCoroutine(q->none()).running());
    RoutineHandle never;
    EXPECT_FALSE(never.running());
    never.stop();
}

// One sequence stopping another leaves its own steps and the other sequences of the host alone.
TEST_F(Timing, StoppingOneSequenceLeavesTheHostsOthers) {
    auto* r = t.add<Runner>("R");
    RoutineHandle first = r->StartCoroutine(r->forever());
    RoutineHandle second = r->StartCoroutine(r->inner());
    first.stop();
    // No step in between: stop destroys the coroutine frame at once.
    EXPECT_EQ(r->trace, "destroyed");
    t.run(0.6);
    // Both sequences write to one trace, so inner's d follows the first one's "destroyed".
    EXPECT_EQ(r->trace, "destroyedd");
    EXPECT_FALSE(second.running());
}

}  // namespace
