// A whole raid through the headless player: the shipped first map at 60 frames a second with an army of 24 of the
// seven troop types and the garrisons that army size brings, ten minutes of game time with nobody at the controls
// (the foes' columns march from the fourth minute on). Prints the game seconds played per wall-clock second. Each
// run starts from the same save, so every run plays the same raid.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "NewGameSave.h"
#include "app/Player.h"
#include "core/PlayerData.h"

using namespace zd;

namespace {

constexpr int kSeconds = 600;
constexpr int kFrames = kSeconds * 60;

void BM_RaidMap(benchmark::State& state) {
    namespace fs = std::filesystem;
    // A folder of this run's own: two builds' runs side by side must not share it.
    const fs::path root = fs::temp_directory_path() / ("zd-bench-raid-map-" + std::to_string(::getpid()));
    const std::string saved = (root / "saved").string(), data = (root / "data").string();
    fs::remove_all(root);
    zd::testing::newGameSave(saved, [] {
        PlayerData::SetInt("AarmySize", 24);
        PlayerData::SetString("AkorlansLevels", "1,1,1,1,1,1,1");
        PlayerData::SetString("AkorlansWarriors", "6,4,4,3,3,2,2");
    });
    int status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::copy(saved, data, fs::copy_options::recursive);
        state.ResumeTiming();
        std::ostringstream out, err;
        status = app::run({"--data", data, "--scene", "Amap0", "--frames", std::to_string(kFrames)}, out, err,
                          nullptr);
        benchmark::DoNotOptimize(out.tellp());
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
    state.counters["exit_status"] = status;
    fs::remove_all(root);
}
BENCHMARK(BM_RaidMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
