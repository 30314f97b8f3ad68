// What the player would see and hear, as lines of text: scene loads, texts that change on visible panels,
// gauges that cross a tenth, sounds, notifications, adverts, the game's own log lines and faults, each behind
// the real time of the run. One event a line: a text's line breaks and quotes are escaped.
#pragma once

#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Gauge.h"
#include "platform/Object.h"
#include "platform/Services.h"

namespace zd {
class Text;
}

namespace zd::app {

class Transcript : public LogSink {
public:
    Transcript(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    void write(LogLevel level, const std::string& line) override;
    // Hooks into the running engine (sounds, texts); call once it exists, before its first frame.
    void attach();
    // The run is over: what the engine does while it shuts down is not part of the transcript.
    void detach();
    // After each frame: the visible texts that changed.
    void frame();
    // "screen": the scene, every visible text and gauge, the controls with their marks and places, the hero
    // and the fighters nearest him.
    void screen();
    void line(const std::string& text);
    std::ostream& out() { return out_; }
    // A player at a terminal sees each line as it happens, not when the action ends.
    bool flushEachLine = false;
    // Whether a fault was logged during the run.
    bool faulted() const { return faulted_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    bool attached_ = true;
    bool faulted_ = false;
    // Texts that changed or came into or left view since the last frame, and what each visible one showed.
    std::vector<std::pair<const Text*, Ref<Text>>> changed_;
    std::unordered_map<const Text*, std::string> shown_;
    // The gauges in view, each with the tenth of its fill last told.
    std::vector<std::pair<Ref<Gauge>, int>> gauges_;
    GaugeWatch* gaugeWatch_ = nullptr;   // the engine's, from attach() on
    void gauges();
};

// A text as one line: backslash, quote, line breaks and other control characters escaped.
std::string escaped(const std::string& text);

}  // namespace zd::app
