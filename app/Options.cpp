// Parsing the player's command line.
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/Localization.h"

namespace zd::app {

// Turns the player's argument list into an Options value and reports what it rejects as a
// UsageError. One loop reads the flags from left to right; number, language and parseLocalTime
// check single values on the way, and the limits on memory and frames are tested once the loop is
// done. The help text and the list of device languages that the check relies on are kept here as
// well.
const char* usage() {
    return "usage: zidadoz [saves] [options]\n"
           "  Runs Zidadoz headless from its content on a data folder, starting in the scene \"Menu\",\n"
           "  and prints what a player would see and hear. With no --script and a terminal on standard\n"
           "  input it asks for actions one by one ('help' lists them).\n"
           "  zidadoz saves --data DIR   prints every key and value of the five save files\n"
           "options:\n"
           "  --help             this text\n"
           "  --content DIR      the content folder (default: the repository's content/)\n"
           "  --data DIR         the persistent data folder (created when missing)\n"
           "  --scene NAME       the scene to start in (default Menu); on a folder with no save, with the save\n"
           "                     that the road from a new game leaves there\n"
           "  --seed N           seed of the random source (default 1)\n"
           "  --memory MB        the device's memory size (default 4096)\n"
           "  --language NAME    the device's system language by its English name (default English)\n"
           "  --now TIME         local time at which the wall clock starts, as 2026-12-25T18:00:00\n"
           "  --frames N         frames to play (default 600 without a script), at most 5184000\n"
           "  --script FILE      player actions, one a line ('-' for standard input)\n"
           "exit status:\n"
           "  0  the run logged no fault\n"
           "  1  the content is bad (a scene or table that cannot be read), or a file cannot be written\n"
           "  2  bad arguments or a bad script line\n"
           "  3  the run logged a fault (the transcript shows it)\n";
}

const std::vector<std::string>& deviceLanguages() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<std::string> list = {
        "Afrikaans", "Arabic",     "Basque",     "Belarusian", "Bulgarian",          "Catalan",
        "Chinese",   "Czech",      "Danish",     "Dutch",      "English",            "Estonian",
        "Faroese",   "Finnish",    "French",     "German",     "Greek",              "Hebrew",
        "Hungarian", "Icelandic",  "Indonesian", "Italian",    "Japanese",           "Korean",
        "Latvian",   "Lithuanian", "Norwegian",  "Polish",     "Portuguese",         "Romanian",
        "Russian",   "SerboCroatian", "Slovak",  "Slovenian",  "Spanish",            "Swedish",
        "Thai",      "Turkish",    "Ukrainian",  "Vietnamese", "ChineseSimplified",  "ChineseTraditional",
        "Hindi",     "Unknown"};
    return list;
}

namespace {
// The target type sets the range and the signs allowed: from_chars takes a minus only for signed
// types, and never a leading plus or space.
template <class T>
T number(const std::string& flag, const std::string& text) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Only a well-formed number past the upper end gets this message: 3000000000 for an int names
    // 2147483647 as the most. A huge negative number is out of range too, but falls to the general
    // message below. Empty text gives invalid_argument instead, so text[0] is not read then.
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size() && text[0] != '-')
        throw UsageError(flag + " " + text + " is too large (at most " + std::to_string(std::numeric_limits<T>::max()) +
                         ")");
    // The end must be reached, or "12x" would pass as 12.
    if (ec != std::errc() || end != text.data() + text.size()) throw UsageError(flag + " takes a whole number");
    return v;
}

std::string language(const std::string& name) {
    const auto& all = deviceLanguages();
    // The match is exact, including case: "english" is refused.
    if (std::find(all.begin(), all.end(), name) != all.end()) return name;
    std::string ten;
    for (const Locale& l : Localization::projectLocales()) ten += (ten.empty() ? "" : ", ") + l.name;
    throw UsageError("--language: '" + name.substr(0, 40) + (name.size() > 40 ? "..." : "") +
                     "' is not a language a device reports; the game's ten are " + ten +
                     "; any other device language (Italian, Dutch, ...) shows English");
}
}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    std::size_t i = 0;
    // The command word counts only as the first argument; anywhere else "saves" is an unknown
    // argument.
    if (!args.empty() && args[0] == "saves") {
        o.command = "saves";
        i = 1;
    }
    // Moves i onto the value, so the loop's own ++i then steps past it. The next argument is taken
    // whatever it looks like: "--data --seed" names a folder "--seed".
    auto value = [&](const std::string& flag) -> std::string {
        if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--content") o.content = value(a);
        else if (a == "--data") o.data = value(a);
        else if (a == "--seed") o.seed = number<std::uint64_t>(a, value(a));
        else if (a == "--memory") o.memoryMB = number<int>(a, value(a));
        else if (a == "--language") o.language = language(value(a));
        else if (a == "--scene") o.scene = value(a);
        else if (a == "--now") {
            o.now = value(a);
            // Called only for its check, so that a bad time fails here; the text is what is
            // stored, and play() parses it again.
            parseLocalTime(*o.now);
        } else if (a == "--frames") o.frames = number<long>(a, value(a));
        else if (a == "--script") o.script = value(a);
        else throw UsageError("unknown argument '" + a + "'");
    }
    // Testing after the loop judges the last of repeated flags: "--memory 0 --memory 512" passes.
    if (o.memoryMB <= 0) throw UsageError("--memory takes a positive number of megabytes");
    if (o.frames && *o.frames < 0) throw UsageError("--frames takes a count of frames");
    if (o.frames && *o.frames > kMaxFrames)
        throw UsageError("--frames plays at most " + std::to_string(kMaxFrames) + " frames (a day at 60 a second)");
    return o;
}

std::int64_t parseLocalTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // The seventh field catches trailing text: a good time fills exactly six, and one more
    // character makes it seven. The count is tested first because the variables are unset when
    // fewer fields match.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6 || mo < 1 ||
        mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0 || y < 1)
        throw UsageError("--now takes a local time as 2026-12-25T18:00:00");
    // Days from the civil date (proleptic Gregorian).
    const int yy = y - (mo <= 2);
    // The year is counted from March, which puts the leap day last, and split into eras of 400
    // years, each 146097 days long.
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const unsigned yoe = unsigned(yy - era * 400);
    // Day of that year, with 1 March as 0: for 25 December the month index is 9, (153 * 9 + 2) / 5
    // is 275, and 24 more days make 299.
    const unsigned doy = unsigned((153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 1 March of year 0 to 1 January 1970. That January day has
    // era 4 and doe 135080, and 584388 + 135080 - 719468 gives 0.
    const std::int64_t days = std::int64_t(era) * 146097 + std::int64_t(doe) - 719468;
    return days * 86400 + h * 3600 + mi * 60 + s;
}

}  // namespace zd::app
