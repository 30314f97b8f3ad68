// Parsing player scripts.
#include "app/Script.h"

#include <cmath>
#include <map>
#include <sstream>

namespace zd::app {

namespace {

double number(const std::string& word, const std::string& what) {
    try {
        std::size_t used = 0;
        const double v = std::stod(word, &used);
        if (used == word.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(what + " must be a number, not '" + word + "'");
}

double duration(const std::string& word) {
    if (word.size() < 2 || word[0] != '+') throw std::invalid_argument("clock takes +DURATION, such as +8h");
    const char unit = word.back();
    const std::map<char, double> units = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
    auto it = units.find(unit);
    const std::string digits = word.substr(1, word.size() - 1 - (it != units.end() ? 1 : 0));
    const double v = number(digits, "the duration");
    if (v < 0) throw std::invalid_argument("the clock only moves forward");
    return v * (it != units.end() ? it->second : 1);
}

}  // namespace

std::vector<Action> parseScript(std::istream& in, const std::string& name) {
    using K = Action::Kind;
    const std::map<std::string, std::pair<K, int>> verbs = {
        {"wait", {K::Wait, 1}},   {"frames", {K::Frames, 1}}, {"tap", {K::Tap, 1}},      {"press", {K::Press, 1}},
        {"release", {K::Release, 1}}, {"stick", {K::Stick, 2}}, {"drag", {K::Drag, 2}}, {"touch", {K::Touch, 2}},
        {"clock", {K::Clock, 1}}, {"screen", {K::Screen, 0}}, {"quit", {K::Quit, 0}},
    };
    std::vector<Action> actions;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::string verb;
        if (!(words >> verb)) continue;
        try {
            auto it = verbs.find(verb);
            if (it == verbs.end()) throw std::invalid_argument("unknown action '" + verb + "'");
            Action act{it->second.first, line, {}, 0, 0};
            std::vector<std::string> args;
            for (std::string w; words >> w;) args.push_back(w);
            const bool isPath = act.kind == K::Tap || act.kind == K::Press || act.kind == K::Release;
            if (isPath) {
                // A path may hold spaces ("Canvas/Main Menu/Play").
                const std::size_t start = text.find(verb) + verb.size();
                std::string rest = text.substr(start);
                rest.erase(0, rest.find_first_not_of(" \t"));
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
                    break;
                case K::Frames:
                    act.a = number(args[0], "the frame count");
                    if (act.a < 0 || act.a != std::floor(act.a))
                        throw std::invalid_argument("frames takes a whole count");
                    break;
                case K::Stick:
                    act.a = number(args[0], "x");
                    act.b = number(args[1], "y");
                    if (std::fabs(act.a) > 1 || std::fabs(act.b) > 1)
                        throw std::invalid_argument("the stick's axes go from -1 to 1");
                    break;
                case K::Drag:
                case K::Touch:
                    act.a = number(args[0], "x");
                    act.b = number(args[1], "y");
                    break;
                case K::Clock: act.a = duration(args[0]); break;
                default: break;
            }
            actions.push_back(std::move(act));
        } catch (const std::invalid_argument& e) {
            throw ScriptError(name + ":" + std::to_string(line) + ": " + e.what());
        }
    }
    return actions;
}

}  // namespace zd::app
