// Cost of the engine's frame: many objects with an Update and a 0.1 s self-invocation, and many pending waits.
#include <benchmark/benchmark.h>

#include "platform/TestEngine.h"
#include "platform/TypeRegistry.h"

using namespace zd;

namespace {

class Busy : public Behaviour {
public:
    float acc = 0;
    void Update() override { acc += Time::deltaTime; }
    void step() { invoke(&Busy::step, 0.1); }
};

class Sleeper : public Behaviour {
public:
    Routine nap(double seconds) {
        for (;;) co_await wait(seconds);
    }
};

void BM_FrameWithUpdatesAndInvocations(benchmark::State& state) {
    TestEngine t;
    for (int i = 0; i < state.range(0); ++i) {
        auto* b = t.add<Busy>("Busy");
        b->invoke(&Busy::step, 0.001 * (i % 100));
    }
    t.step(10);
    for (auto _ : state) t.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatesAndInvocations)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPendingWaits(benchmark::State& state) {
    TestEngine t;
    auto* host = t.add<Sleeper>("Host");
    // Waits spread over 1 to 100 s, so each frame resumes a few of them.
    for (int i = 0; i < state.range(0); ++i) host->StartCoroutine(host->nap(1 + (i % 100)));
    t.step(10);
    for (auto _ : state) t.step();
    state.counters["pending"] = double(t.engine().scheduler().pendingWaits());
}
BENCHMARK(BM_FrameWithPendingWaits)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
