// The headless player: builds an engine on the real data folder with a wall clock that follows the game's
// frames (so a run is repeatable), loads the menu and plays.
#include "app/Player.h"

#include <filesystem>
#include <ostream>

#include "app/Options.h"
#include "app/Saves.h"
#include "platform/Engine.h"

namespace zd::app {

namespace {

// The wall clock starts at --now (or the machine's time) and moves with the frames played.
class PlayerClock : public WallClock {
public:
    explicit PlayerClock(std::int64_t start) : start_(start) {}
    std::int64_t nowUtcSeconds() override { return start_ + std::int64_t(Time::unscaledTime) + advanced_; }
    int utcOffsetSeconds() override { return 0; }
    void advance(std::int64_t seconds) { advanced_ += seconds; }

private:
    std::int64_t start_;
    std::int64_t advanced_ = 0;
};

// Log lines go to the transcript; faults also to the error stream.
class TranscriptLog : public LogSink {
public:
    TranscriptLog(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void write(LogLevel level, const std::string& line) override {
        if (level == LogLevel::Fault) {
            out_ << "fault: " << line << '\n';
            err_ << "fault: " << line << '\n';
        } else {
            out_ << line << '\n';
        }
    }

private:
    std::ostream& out_;
    std::ostream& err_;
};

int play(const Options& o, std::ostream& out, std::ostream& err) {
    std::filesystem::create_directories(o.data);
    Services s;
    s.random.reseed(o.seed);
    s.clock = std::make_unique<PlayerClock>(o.now ? parseLocalTime(*o.now) : makeSystemClock()->nowUtcSeconds());
    s.log = std::make_unique<TranscriptLog>(out, err);
    s.dataPath = std::filesystem::absolute(o.data).lexically_normal().string();
    if (s.dataPath.size() > 1 && s.dataPath.back() == '/') s.dataPath.pop_back();
    s.contentPath = o.content;
    s.memoryMB = o.memoryMB;
    s.systemLanguage = o.language;
    Engine engine(std::move(s));
    engine.loadScene("Menu");
    const long frames = o.frames.value_or(600);
    for (long i = 0; i < frames; ++i) engine.step();
    return 0;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        const Options o = parseOptions(args);
        if (o.help) {
            out << usage();
            return 0;
        }
        if (o.command == "saves") return printSaves(o.data, out, err);
        return play(o, out, err);
    } catch (const UsageError& e) {
        err << "zidadoz: " << e.what() << '\n' << usage();
        return 2;
    } catch (const std::exception& e) {
        err << "zidadoz: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zd::app
