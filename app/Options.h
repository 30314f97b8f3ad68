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
    std::string language = "English";
    std::optional<std::string> now;        // local time the wall clock starts at
    std::optional<long> frames;            // frames to play; with no script and no count, 600
    std::optional<std::string> script;     // "-" for standard input
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options parseOptions(const std::vector<std::string>& args);
const char* usage();

// "2026-12-25T18:00:00" -> seconds since the epoch, read as UTC.
std::int64_t parseLocalTime(const std::string& text);

}  // namespace zd::app
