// The device services the engine hands to the game: randomness, clocks, files, the device's facts, the log.
// Each has a real implementation and a test one, so a test controls every draw, reading and file access.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace zd {

class RewardedAdService;

// Seeded pseudo-random source; the same seed gives the same draws on every machine.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();                 // 64 random bits
    int range(int a, int b);              // whole number from a to b, both included (a > b: swapped)
    float range(float a, float b);        // float in [a, b]
    float value();                        // float in [0, 1]

private:
    std::uint64_t s_[4]{};
};

// The wall clock: seconds since the Unix epoch in UTC, and the local zone's offset.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t nowUtcSeconds() = 0;
    virtual int utcOffsetSeconds() = 0;   // local = utc + offset
};

// A clock a test or the player sets and advances by hand.
class FakeClock : public WallClock {
public:
    explicit FakeClock(std::int64_t utc = 1798221600 /* 2026-12-25 18:00 */, int offset = 0)
        : utc_(utc), offset_(offset) {}
    std::int64_t nowUtcSeconds() override { return utc_; }
    int utcOffsetSeconds() override { return offset_; }
    void set(std::int64_t utc) { utc_ = utc; }
    void advance(std::int64_t seconds) { utc_ += seconds; }

private:
    std::int64_t utc_;
    int offset_;
};

std::unique_ptr<WallClock> makeSystemClock();

// Debug: a line a component logs of its own accord (Debug::Log), apart from the engine's own news.
enum class LogLevel { Info, Warning, Fault, Debug };

// Where the engine's log goes. A test sink keeps the lines so a test can assert no fault was logged.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, const std::string& line) = 0;
};

std::unique_ptr<LogSink> makeStderrLog();

// Everything the engine knows of the device it runs on.
struct Services {
    RandomSource random{1};
    std::unique_ptr<WallClock> clock;
    std::unique_ptr<FileSystem> files;          // the data folder's files
    std::unique_ptr<FileSystem> contentFiles;   // where scenes, templates and tables are read from
    std::unique_ptr<LogSink> log;
    std::string dataPath;             // the persistent data folder, without a trailing '/'
    std::string contentPath = ZD_CONTENT_DIR;
    int memoryMB = 4096;              // the device's memory size
    std::string systemLanguage = "English";
    std::string culture = "en-US";        // whose date-and-time text the device writes and reads
    std::string advertAccountId;          // the advertising account's identifier
    std::shared_ptr<RewardedAdService> adverts;   // the advertising network; none: a scripted one that fills
};

// The services of the running engine (one engine at a time; each test makes its own).
Services& services();
void installServices(Services* s);

}  // namespace zd
