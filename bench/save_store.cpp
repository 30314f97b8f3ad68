// Cost of the save store on a file of 60 keys: SetInt (read, decode, change, encode, atomic replace) and
// GetInt (read, decode, look up), next to the floor of writing the same bytes through the same atomic replace.
// Each runs on the real disk (a scratch folder: fsync included) and in memory (the CPU cost alone).
#include <benchmark/benchmark.h>

#include <filesystem>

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

void BM_SetInt(benchmark::State& state) {
    Folder f(state.range(0) != 0);
    int i = 0;
    for (auto _ : state) PlayerData::SetInt("key30", ++i);
    state.SetLabel(std::to_string(f.bytes.size()) + " bytes");
}

void BM_GetInt(benchmark::State& state) {
    Folder f(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerData::GetInt("key30"));
}

void BM_AtomicReplaceFloor(benchmark::State& state) {
    Folder f(state.range(0) != 0);
    for (auto _ : state) zd::replaceFile(*f.services.files, f.path, f.bytes);
}

}  // namespace

// Argument: 1 on disk, 0 in memory.
BENCHMARK(BM_SetInt)->ArgName("disk")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtomicReplaceFloor)->ArgName("disk")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt)->ArgName("disk")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
