// A fresh engine with fake services, for tests and benchmarks: a seeded random source, a clock set by hand,
// a log that keeps its lines. Content is read from disk (the repo's content/ unless told otherwise).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace zd {

class MemoryFileSystem;

class MemoryLog : public LogSink {
public:
    void write(LogLevel level, const std::string& line) override {
        lines.push_back(line);
        if (level == LogLevel::Fault) faults.push_back(line);
    }
    std::vector<std::string> lines, faults;
};

struct TestOptions {
    std::uint64_t seed = 1;
    int memoryMB = 4096;
    std::string systemLanguage = "English";
    std::string contentPath = ZD_CONTENT_DIR;
    std::string dataPath = "/data";
    std::unique_ptr<FileSystem> files;   // the data folder's files; an empty in-memory folder by default
};

class TestEngine {
public:
    explicit TestEngine(TestOptions options = {});

    Engine& engine() { return *engine_; }
    FakeClock& clock() { return *clock_; }
    MemoryLog& log() { return *log_; }
    // The in-memory data folder, unless the test brought its own file system.
    MemoryFileSystem* memoryFiles() { return memory_; }
    const std::vector<std::string>& faults() const { return log_->faults; }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->step();
    }
    void run(double seconds) { engine_->run(seconds); }
    bool runUntil(const std::function<bool()>& done, double limitSeconds) {
        return engine_->runUntil(done, limitSeconds);
    }

    GameObject* create(const std::string& name = "GameObject", Transform* parent = nullptr) {
        return engine_->createObject(name, parent);
    }
    template <class T>
    T* add(const std::string& name = "GameObject") {
        return create(name)->AddComponent<T>();
    }

private:
    FakeClock* clock_;
    MemoryLog* log_;
    MemoryFileSystem* memory_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

}  // namespace zd
