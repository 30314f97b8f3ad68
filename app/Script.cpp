// Parsing player scripts.
#include "app/Script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "app/Options.h"

namespace zd::app {

namespace {

// Turns lines of player actions into Action values. parseScript feeds a stream line by line to
// parseAction, which looks the verb up in a table, takes either a path or a fixed count of values,
// and checks their ranges with the help of number and duration. Those helpers throw
// std::invalid_argument, which parseAction rethrows as a ScriptError carrying the source name and
// line number. echo shortens the player's own words before they go into a message.
double number(const std::string& word, const std::string& what) {
    try {
        std::size_t used = 0;
        const double v = std::stod(word, &used);
        // stod stops at the first character it cannot use and accepts "inf" and "nan", so both
        // tests are needed: "5x" uses one character of two and is refused.
        if (used == word.size() && std::isfinite(v)) return v;
    } catch (const std::out_of_range&) {
        // Rethrown as invalid_argument because that is the one type parseAction catches; "1e999"
        // ends up here.
        throw std::invalid_argument(what + " " + echo(word) + " is too large");
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(what + " must be a number, not '" + echo(word) + "'");
}

double duration(const std::string& word) {
    if (word.size() < 2 || word[0] != '+') throw std::invalid_argument("clock takes +DURATION, such as +8h");
    const char unit = word.back();
    const std::map<char, double> units = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
    auto it = units.find(unit);
    // Drops the plus and, when the last character is a known unit, that too: "+8h" leaves "8" and
    // gives 28800. "+90" ends in no unit, so it stays whole and counts as seconds.
    const std::string digits = word.substr(1, word.size() - 1 - (it != units.end() ? 1 : 0));
    const double v = number(digits, "the duration");
    // Reached by input such as "+-5m", whose sign is part of the number.
    if (v < 0) throw std::invalid_argument("the clock only moves forward");
    const double seconds = v * (it != units.end() ? it->second : 1);
    // The calendar spans 1/1/0001 to 12/31/9999; no step can be longer.
    if (seconds > double(kCalendarEnd) + 62135596800.0)
        throw std::invalid_argument("a clock step of " + echo(word) + " leaves the calendar (it ends on 12/31/9999)");
    // The wall clock moves in whole seconds, so "+0.4s" becomes 0.
    return std::round(seconds);
}

}  // namespace

std::string echo(const std::string& word) {
    constexpr std::size_t kLongest = 60;
    if (word.size() <= kLongest) return word;
    // word[cut] is the first byte left out. If it continues a UTF-8 character, the cut moves back
    // to that character's first byte: a two-byte character at 59 and 60 is dropped whole.
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;   // whole characters
    return word.substr(0, cut) + "... (" + std::to_string(word.size()) + " bytes)";
}

const char* actionHelp() {
    return "actions, one a line ('#' starts a comment):\n"
           "  wait SECONDS      play on for that much game time (at most 86400)\n"
           "  frames N          play N frames (at most 5184000)\n"
           "  tap PATH          press and release a control by its path (as 'screen' lists them) or its name\n"
           "  press PATH        press and hold a control\n"
           "  release PATH      let go of it\n"
           "  stick X Y         hold the on-screen stick pushed by X, Y (-1..1); 'stick 0 0' lets go\n"
           "  drag DX DY        one frame of finger movement over the touch field (else the screen), in pixels\n"
           "  pinch D           two fingers moved D pixels apart in one frame (negative: together)\n"
           "  touch X Y         tap the screen at a point in pixels\n"
           "  clock +DURATION   move the wall clock on: +30s, +15m, +8h, +2d\n"
           "  screen            the scene, its visible texts and gauges, its controls with their marks, the hero's\n"
           "                    place and the fighters nearest him\n"
           "  help              this list\n"
           "  quit              end the run\n";
}

std::optional<Action> parseAction(const std::string& line, int number_, const std::string& name) {
    using K = Action::Kind;
    // Each verb's kind and its count of values. The count is not applied to tap, press and
    // release, whose path may be several words.
    static const std::map<std::string, std::pair<K, int>> verbs = {
        {"wait", {K::Wait, 1}},       {"frames", {K::Frames, 1}}, {"tap", {K::Tap, 1}},     {"press", {K::Press, 1}},
        {"release", {K::Release, 1}}, {"stick", {K::Stick, 2}},   {"drag", {K::Drag, 2}},   {"pinch", {K::Pinch, 1}},
        {"touch", {K::Touch, 2}},     {"clock", {K::Clock, 1}},   {"screen", {K::Screen, 0}}, {"help", {K::Help, 0}},
        {"quit", {K::Quit, 0}},
    };
    std::string text = line;
    // The cut comes before any parsing, so a '#' ends the line even inside a path.
    if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    std::istringstream words(text);
    std::string verb;
    // A blank line or one with only a comment is no error and yields no action.
    if (!(words >> verb)) return std::nullopt;
    try {
        auto it = verbs.find(verb);
        if (it == verbs.end()) throw std::invalid_argument("unknown action '" + echo(verb) + "'");
        Action act{it->second.first, number_, {}, 0, 0};
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        const bool isPath = act.kind == K::Tap || act.kind == K::Press || act.kind == K::Release;
        if (isPath) {
            // A path may hold spaces ("Canvas/Main Menu/Play").
            const std::size_t start = text.find(verb) + verb.size();
            // Taken from the text rather than from the split words, so that spaces inside a name
            // stay exactly as typed.
            std::string rest = text.substr(start);
            rest.erase(0, rest.find_first_not_of(" \t"));
            // A '\r' can remain from a file with Windows line ends and would spoil the path. When
            // nothing is left, npos + 1 wraps to 0 and the erase does nothing.
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            if (rest.empty()) throw std::invalid_argument(verb + " needs the path of a control");
            act.path = rest;
        } else if (int(args.size()) != it->second.second) {
            throw std::invalid_argument(verb + " takes " + std::to_string(it->second.second) + " value" +
                                        (it->second.second == 1 ? "" : "s"));
        }
        switch (act.kind) {
            case K::Wait:
                act.a = number(args[0], "the wait");
                if (act.a < 0) throw std::invalid_argument("a wait cannot be negative");
                if (act.a > kMaxWaitSeconds)
                    throw std::invalid_argument("a wait lasts at most 86400 s (a day of game time); 'clock' moves "
                                                "the wall clock further");
                break;
            case K::Frames:
                act.a = number(args[0], "the frame count");
                // The player casts this to a whole number, so a fraction is refused rather than
                // dropped; "1e3" passes as 1000.
                if (act.a < 0 || act.a != std::floor(act.a)) throw std::invalid_argument("frames takes a whole count");
                if (act.a > double(kMaxFrames))
                    throw std::invalid_argument("frames plays at most " + std::to_string(kMaxFrames) +
                                                " frames (a day at 60 a second)");
                break;
            case K::Stick:
                act.a = number(args[0], "x");
                act.b = number(args[1], "y");
                // Each axis is checked alone, so the corner "1 1" is allowed.
                if (std::fabs(act.a) > 1 || std::fabs(act.b) > 1)
                    throw std::invalid_argument("the stick's axes go from -1 to 1");
                break;
            case K::Drag:
            case K::Touch:
                act.a = number(args[0], "x");
                act.b = number(args[1], "y");
                if (std::fabs(act.a) > 1e6 || std::fabs(act.b) > 1e6)
                    throw std::invalid_argument("a point or movement lies within a million pixels");
                break;
            case K::Pinch:
                act.a = number(args[0], "the distance");
                // The sign is kept, since a negative distance brings the fingers together.
                if (std::fabs(act.a) > 1e6) throw std::invalid_argument("a pinch moves within a million pixels");
                break;
            // Bounded only by the calendar's full length; whether the step fits from the current
            // time is checked when the action plays.
            case K::Clock: act.a = duration(args[0]); break;
            default: break;
        }
        return act;
    } catch (const std::invalid_argument& e) {
        throw ScriptError(name + ":" + std::to_string(number_) + ": " + e.what());
    }
}

std::vector<Action> parseScript(std::istream& in, const std::string& name) {
    std::vector<Action> actions;
    std::string text;
    int line = 0;
    // The number goes up for blank lines as well, so errors match the file. The first bad line
    // throws, and none of the actions before it are returned.
    while (std::getline(in, text))
        if (auto a = parseAction(text, ++line, name)) actions.push_back(std::move(*a));
    return actions;
}

}  // namespace zd::app
