// The test engine's fake services.
#include "platform/TestEngine.h"

#include "platform/MemoryFileSystem.h"

namespace zd {

// Builds the fake services and moves them into a new engine, keeping plain pointers to the clock,
// log and memory files, taken before each move.
TestEngine::TestEngine(TestOptions o) {
    Services s;
    s.random.reseed(o.seed);
    auto clock = std::make_unique<FakeClock>();
    clock_ = clock.get();
    s.clock = std::move(clock);
    auto log = std::make_unique<MemoryLog>();
    log_ = log.get();
    s.log = std::move(log);
    // A file system the caller supplies is used as it is, and memory_ stays null.
    if (!o.files) {
        auto memory = std::make_unique<MemoryFileSystem>();
        memory->makeFolders(o.dataPath);
        memory_ = memory.get();
        o.files = std::move(memory);
    }
    s.files = std::move(o.files);
    s.dataPath = o.dataPath;
    s.contentPath = o.contentPath;
    s.memoryMB = o.memoryMB;
    s.systemLanguage = o.systemLanguage;
    engine_ = std::make_unique<Engine>(std::move(s));
}

}  // namespace zd
