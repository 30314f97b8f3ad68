// The player's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zd::app {

struct Options {
    std::string command = "play";          // "play" or "saves"
    std::string content = ZD_CONTENT_DIR;
    std::string data = "zidadoz-data";
    std::uint64_t seed = 1;
    int memoryMB = 4096;
    std::string language = "English";     // the device's language: one of deviceLanguages()
    std::optional<std::string> now;        // local time the wall clock starts at
    std::optional<long> frames;            // frames to play; with no script and no count, 600
    std::optional<std::string> script;     // "-" for standard input
    std::optional<std::string> scene;      // the scene the run starts in; none: "Menu"
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options parseOptions(const std::vector<std::string>& args);
const char* usage();

// The most frames one run or script line may play: a day of game time at 60 frames a second.
constexpr long kMaxFrames = 24L * 3600 * 60;
// The last moment of the calendar the wall clock can show, 12/31/9999 23:59:59, in seconds since the epoch.
constexpr std::int64_t kCalendarEnd = 253402300799;

// The languages a device can report, by their English names; the game has its own texts for ten of them.
const std::vector<std::string>& deviceLanguages();

// "2026-12-25T18:00:00" -> seconds since the epoch, read as UTC.
std::int64_t parseLocalTime(const std::string& text);

}  // namespace zd::app
