// A player script: one action a line, '#' starts a comment.
//   wait SECONDS | frames N | tap PATH | press PATH | release PATH | stick X Y | drag DX DY | touch X Y
//   clock +DURATION (8h, 30m, 45s, 2d, or plain seconds) | screen | quit
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zd::app {

struct Action {
    enum class Kind { Wait, Frames, Tap, Press, Release, Stick, Drag, Touch, Clock, Screen, Quit };
    Kind kind;
    int line = 0;
    std::string path;      // tap, press, release
    double a = 0, b = 0;   // wait seconds; frames; stick x y; drag dx dy; touch x y; clock seconds
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole script; a bad line is a ScriptError naming it.
std::vector<Action> parseScript(std::istream& in, const std::string& name);

}  // namespace zd::app
