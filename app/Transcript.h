// What the player would see and hear, as lines of text: scene loads, texts that change on visible panels,
// sounds, notifications, adverts and faults, each behind the real time of the run.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "platform/Services.h"

namespace zd::app {

class Transcript : public LogSink {
public:
    Transcript(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    void write(LogLevel level, const std::string& line) override;
    // Hooks into the running engine (sounds); call once it exists.
    void attach();
    // The run is over: what the engine does while it shuts down is not part of the transcript.
    void detach();
    // After each frame: the visible texts that changed.
    void frame();
    // "screen": the scene and every visible text.
    void screen();
    void line(const std::string& text);

private:
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, std::string> shown_;
    bool attached_ = true;   // object path -> the text last printed
};

}  // namespace zd::app
