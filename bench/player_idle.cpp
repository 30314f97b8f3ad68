// The headless player idling in the menu: game seconds played per wall-clock second, through the whole
// player (transcript included) and through the engine alone, on the repository's content.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Player.h"
#include "platform/TestEngine.h"

using namespace zd;

namespace {

constexpr int kFrames = 60'000;   // 1,000 s of game time at 60 frames a second

void BM_PlayerIdleMenu(benchmark::State& state) {
    const std::string data = (std::filesystem::temp_directory_path() / "zd-bench-player-idle").string();
    std::filesystem::remove_all(data);
    std::ostringstream first, firstErr;
    app::run({"--data", data, "--frames", "10"}, first, firstErr);   // the new-game save is written once
    for (auto _ : state) {
        std::ostringstream out, err;
        app::run({"--data", data, "--frames", std::to_string(kFrames)}, out, err, nullptr);
        benchmark::DoNotOptimize(out.tellp());
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()) * kFrames / 60, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_PlayerIdleMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_EngineIdleMenu(benchmark::State& state) {
    TestEngine t;
    t.engine().loadScene("Menu");
    t.step(60);
    for (auto _ : state) t.step();
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()) / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineIdleMenu)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
