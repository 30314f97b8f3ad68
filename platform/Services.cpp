// Random source (xoshiro256**, seeded through splitmix64), the system clock, the stderr log and the
// pointer to the services in force.
#include "platform/Services.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace zd {

namespace {
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
// Not owned here: whoever installs the services keeps them alive while they are in force.
Services* current = nullptr;
}  // namespace

// The mixing is one-to-one and each word starts from a different seed value, so at most one word
// comes out zero, even for seed 0. An all-zero state would make next() return 0 forever.
void RandomSource::reseed(std::uint64_t seed) {
    for (auto& s : s_) {
        seed += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        s = z ^ (z >> 31);
    }
}

std::uint64_t RandomSource::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// Both ends are included and may come in either order: range(3, 1) has span 3, and a draw with
// remainder 2 gives 3.
int RandomSource::range(int a, int b) {
    if (a > b) std::swap(a, b);
    // Widened to 64 bits first, since the full int range has a span of 2^32, which overflows int.
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a)) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return int(std::int64_t(a) + std::int64_t(r % span));
}

// The top 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 possible results.
float RandomSource::value() { return float(next() >> 40) / float((1u << 24) - 1); }

float RandomSource::range(float a, float b) { return a + (b - a) * value(); }

namespace {
class SystemClock : public WallClock {
public:
    std::int64_t nowUtcSeconds() override {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    int utcOffsetSeconds() override {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        // Seconds east of UTC at this moment, daylight saving included.
        return int(local.tm_gmtoff);
    }
};

class StderrLog : public LogSink {
public:
    void write(LogLevel level, const std::string& line) override {
        // Indexed by the level's number, so the order must follow LogLevel.
        static const char* const names[] = {"info", "warning", "fault", "log"};
        std::cerr << names[int(level)] << ": " << line << '\n';
    }
};
}  // namespace

std::unique_ptr<WallClock> makeSystemClock() { return std::make_unique<SystemClock>(); }
std::unique_ptr<LogSink> makeStderrLog() { return std::make_unique<StderrLog>(); }

Services& services() {
    if (!current) throw std::logic_error("no engine services installed");
    return *current;
}

void installServices(Services* s) { current = s; }

}  // namespace zd
