// A player script: one action a line, '#' starts a comment.
//   wait SECONDS | frames N | tap PATH | press PATH | release PATH | stick X Y | drag DX DY | pinch D
//   touch X Y | clock +DURATION (8h, 30m, 45s, 2d, or plain seconds) | screen | help | quit
#pragma once

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zd::app {

struct Action {
    enum class Kind { Wait, Frames, Tap, Press, Release, Stick, Drag, Pinch, Touch, Clock, Screen, Help, Quit };
    Kind kind;
    int line = 0;
    std::string path;      // tap, press, release
    double a = 0, b = 0;   // wait seconds; frames; stick x y; drag dx dy; pinch d; touch x y; clock seconds
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest wait a line may ask for: a day of game time.
constexpr double kMaxWaitSeconds = 86400;

// One line; none for a blank or comment line. A bad line is a ScriptError naming `name` and the line.
std::optional<Action> parseAction(const std::string& text, int line, const std::string& name);
// The whole script.
std::vector<Action> parseScript(std::istream& in, const std::string& name);
// The actions, one a line, as `help` prints them.
const char* actionHelp();
// A word of outside input as an error message quotes it: cut short when long.
std::string echo(const std::string& word);

}  // namespace zd::app
