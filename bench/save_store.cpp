// Cost of the save store on an ints file of 60 keys, each operation timed next to its floor, one call of
// each in turn, so that both see the same disk and the same load: GetInt (read, check, look up) beside the
// raw read of the same file, SetInt (read, check, change, encode, atomic replace) beside the atomic replace
// of the same bytes. Each runs on the real disk (a scratch folder: fsync included) and in memory (the CPU
// cost alone). Counters: median_op_us and median_floor_us per call; median_pair_ratio (the median of each
// call's time over the floor's next to it), ratio_of_medians and ratio_of_totals. A disk's sync time
// swings with the machine's other writers, so the pair ratio is the steady one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "EngineTest.h"
#include "core/PlayerData.h"
#include "platform/AtomicFile.h"
#include "platform/MemoryFileSystem.h"
#include "platform/Services.h"

namespace {

// A data folder with an ints file of 60 keys, as the services in force.
struct Folder {
    explicit Folder(bool disk) {
        if (disk) {
            services.files = zd::makeDiskFileSystem();
            services.dataPath = dir.path();
        } else {
            services.files = std::make_unique<zd::MemoryFileSystem>();
            services.dataPath = "/data";
            services.files->makeFolders("/data");
        }
        zd::installServices(&services);
        for (int i = 0; i < 60; ++i) PlayerData::SetInt("key" + std::to_string(i), i * 1000);
        path = services.dataPath + "/ints.ply";
        bytes = services.files->readAll(path);
    }
    ~Folder() { zd::installServices(nullptr); }

    zd::testing::TempDir dir;
    zd::Services services;
    std::string path;
    std::vector<std::uint8_t> bytes;
};

double micros(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Times `op` and `floor` alternately, the first of the pair swapped every iteration; the benchmark's own
// time is the operation's.
void paired(benchmark::State& state, const std::function<void()>& op, const std::function<void()>& floor) {
    std::vector<double> ops, floors, ratios;
    bool opFirst = true;
    for (auto _ : state) {
        double o, f;
        if (opFirst) {
            o = micros(op);
            f = micros(floor);
        } else {
            f = micros(floor);
            o = micros(op);
        }
        opFirst = !opFirst;
        ops.push_back(o);
        floors.push_back(f);
        ratios.push_back(o / f);
        state.SetIterationTime(o / 1e6);
    }
    if (ops.empty()) return;
    double opTotal = 0, floorTotal = 0;
    for (double x : ops) opTotal += x;
    for (double x : floors) floorTotal += x;
    const double mo = median(ops), mf = median(floors);
    state.counters["median_op_us"] = mo;
    state.counters["median_floor_us"] = mf;
    state.counters["median_pair_ratio"] = median(ratios);
    state.counters["ratio_of_medians"] = mo / mf;
    state.counters["ratio_of_totals"] = opTotal / floorTotal;
}

void BM_GetInt_vs_RawRead(benchmark::State& state) {
    Folder f(state.range(0) != 0);
    auto& files = *f.services.files;
    paired(
        state, [] { benchmark::DoNotOptimize(PlayerData::GetInt("key30")); },
        [&] { benchmark::DoNotOptimize(files.readAll(f.path)); });
    state.SetLabel(std::to_string(f.bytes.size()) + " bytes");
}

void BM_SetInt_vs_AtomicReplace(benchmark::State& state) {
    Folder f(state.range(0) != 0);
    auto& files = *f.services.files;
    int i = 0;
    paired(
        state, [&] { PlayerData::SetInt("key30", 30000 + (++i & 1)); },  // the same length: the same bytes
        [&] { zd::replaceFile(files, f.path, f.bytes); });
    state.SetLabel(std::to_string(f.bytes.size()) + " bytes");
}

}  // namespace

// Argument: 1 on disk, 0 in memory.
BENCHMARK(BM_GetInt_vs_RawRead)->ArgName("disk")->Arg(1)->Arg(0)->UseManualTime()->MinTime(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetInt_vs_AtomicReplace)
    ->ArgName("disk")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
