// The first raid map with a new game's army, run for the same game time by the tests' engine fixture and by
// the whole headless player (transcript included), on one save: game seconds played per wall-clock second.
// The two should stay close; a fixture much slower than the player makes the played tests costly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "GameStatics.h"
#include "NewGameSave.h"
#include "app/Player.h"
#include "platform/FileSystem.h"
#include "platform/TestEngine.h"
#include "platform/Time.h"

using namespace zd;

namespace {

constexpr int kFrames = 18'000;   // 300 s of game time at 60 frames a second

const std::string& savedGame() {
    static const std::string data = [] {
        const std::string d = (std::filesystem::temp_directory_path() / "zd-bench-fixture-vs-player").string();
        std::filesystem::remove_all(d);
        zd::testing::newGameSave(d, [] {});
        return d;
    }();
    return data;
}

void BM_PlayerRaidMap(benchmark::State& state) {
    double played = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        app::run({"--data", savedGame(), "--scene", "Amap0", "--frames", std::to_string(kFrames)}, out, err,
                 nullptr);
        played += kFrames / 60.0;
        benchmark::DoNotOptimize(out.tellp());
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerRaidMap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_FixtureRaidMap(benchmark::State& state) {
    double played = 0;
    for (auto _ : state) {
        zd::testing::resetGameStatics();
        TestOptions o;
        o.files = makeDiskFileSystem();
        o.dataPath = savedGame();
        TestEngine t(std::move(o));
        t.engine().loadScene("Amap0");
        t.step(kFrames);
        played += Time::time;
        zd::testing::resetGameStatics();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FixtureRaidMap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
