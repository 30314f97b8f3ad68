// The headless player: builds an engine on the real data folder with a wall clock that follows the game's
// frames (so a run is repeatable), loads the first scene and plays a script or a player at a terminal.
#include "app/Player.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>

#include "app/FreshStart.h"
#include "app/Options.h"
#include "app/Saves.h"
#include "app/Script.h"
#include "app/Transcript.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/UI.h"

namespace zd::app {

namespace {

// The wall clock starts at --now (or the machine's time) and moves with the frames played.
class PlayerClock : public WallClock {
public:
    explicit PlayerClock(std::int64_t start) : start_(start) {}
    std::int64_t nowUtcSeconds() override { return start_ + std::int64_t(Time::unscaledTime) + advanced_; }
    // How far the clock may still move before the calendar ends.
    std::int64_t leftInCalendar() { return kCalendarEnd - nowUtcSeconds(); }
    int utcOffsetSeconds() override { return 0; }
    void advance(std::int64_t seconds) { advanced_ += seconds; }

private:
    std::int64_t start_;
    std::int64_t advanced_ = 0;
};

// An error of a line while it plays, named by its script and line as a parse error is.
ScriptError lineError(const std::string& source, const Action& a, const std::string& what) {
    return ScriptError(source + ":" + std::to_string(a.line) + ": " + what);
}

// Finds the control a script line names; a missing one ends the script.
GameObject& control(const std::string& source, const Action& a) {
    GameObject* go = nullptr;
    try {
        go = UI::find(a.path);
    } catch (const std::invalid_argument& e) {
        throw lineError(source, a, e.what());
    }
    if (!go) throw lineError(source, a, "no active control '" + echo(a.path) + "'");
    return *go;
}

template <class T>
T* firstActive() {
    for (auto& go : Engine::current().objects())
        if (go->activeInHierarchy())
            if (auto* c = go->GetComponent<T>(); c && c->enabled()) return c;
    return nullptr;
}

// Fingers the script uses: one for taps on the screen, one for the stick, one for drags, two for pinches.
constexpr int kTapFinger = 0, kStickFinger = 1, kDragFinger = 2, kPinchFingers[2] = {3, 4};

class Session {
public:
    Session(Engine& engine, PlayerClock& clock, Transcript& transcript)
        : engine_(engine), clock_(clock), transcript_(transcript) {}

    // The script the actions come from, as errors name it.
    std::string source = "input";

    void frames(long n) {
        for (long i = 0; i < n; ++i) {
            engine_.step();
            transcript_.frame();
        }
    }
    void seconds(double s) { frames(std::lround(std::ceil(s / engine_.frameTime() - 1e-9))); }

    // Returns false on quit.
    bool perform(const Action& a) {
        using K = Action::Kind;
        switch (a.kind) {
            case K::Wait: seconds(a.a); break;
            case K::Frames: frames(long(a.a)); break;
            case K::Tap:
                if (!UI::tap(control(source, a))) transcript_.line("tap " + a.path + ": nothing took it");
                frames(1);
                break;
            case K::Press:
                if (!UI::press(control(source, a))) transcript_.line("press " + a.path + ": nothing took it");
                frames(1);
                break;
            case K::Release:
                if (!UI::release(control(source, a))) transcript_.line("release " + a.path + ": nothing was pressed");
                frames(1);
                break;
            case K::Stick: stick(a); break;
            case K::Drag: drag(a); break;
            case K::Pinch: pinch(a); break;
            case K::Touch:
                Input::touchDown(kTapFinger, {float(a.a), float(a.b)});
                frames(1);
                Input::touchUp(kTapFinger);
                frames(1);
                break;
            case K::Clock:
                if (a.a > double(clock_.leftInCalendar()))
                    throw lineError(source, a, "the clock would pass 12/31/9999 23:59:59, the end of the calendar (" +
                                                   std::to_string(clock_.leftInCalendar()) + " s are left)");
                clock_.advance(std::int64_t(a.a));
                transcript_.line("clock +" + toText(a.a) + " s");
                break;
            case K::Screen: transcript_.screen(); break;
            case K::Help: transcript_.out() << actionHelp(); break;
            case K::Quit: return false;
        }
        return true;
    }

private:
    // The finger stays on the stick, pushed by (x, y) of its range, until "stick 0 0" lifts it.
    // The stick is the one on the screen as the line is read: a scene that goes in the frame the old push lifts
    // leaves the finger where the stick stood, as on a phone.
    void stick(const Action& a) {
        Joystick* j = a.a == 0 && a.b == 0 ? nullptr : firstActive<Joystick>();
        const Rect r = j ? j->screenRect() : Rect{};
        const float range = j ? j->handleRange : 0;
        if (stickHeld_) {
            Input::touchUp(kStickFinger);
            stickHeld_ = false;
            frames(1);
        }
        if (a.a == 0 && a.b == 0) return;
        if (!j) throw lineError(source, a, "no joystick on the screen");
        const Vector2 c = r.center();
        Input::touchDown(kStickFinger, c);
        frames(1);
        const float rx = r.width / 2 * range, ry = r.height / 2 * range;
        Input::touchMove(kStickFinger, {c.x + float(a.a) * rx, c.y + float(a.b) * ry});
        frames(1);
        stickHeld_ = true;
    }

    // One frame of finger movement over the touch field (without one, as the strategic view has none, from
    // the screen's centre), then the finger lifts.
    void drag(const Action& a) {
        TouchField* f = firstActive<TouchField>();
        const Vector2 c = f ? f->screenRect().center() : Vector2{float(Screen::width) / 2, float(Screen::height) / 2};
        Input::touchDown(kDragFinger, c);
        frames(1);
        Input::touchMove(kDragFinger, {c.x + float(a.a), c.y + float(a.b)});
        frames(1);
        Input::touchUp(kDragFinger);
        frames(1);
    }

    // Two fingers either side of the screen's centre go down, move apart by d in one frame, and lift.
    void pinch(const Action& a) {
        const float d = float(a.a);
        const float gap = 200 + std::max(0.0f, -d);   // room enough that they never cross
        const Vector2 c{float(Screen::width) / 2, float(Screen::height) / 2};
        const Vector2 start[2] = {{c.x - gap / 2, c.y}, {c.x + gap / 2, c.y}};
        for (int i = 0; i < 2; ++i) Input::touchDown(kPinchFingers[i], start[i]);
        frames(1);
        Input::touchMove(kPinchFingers[0], {start[0].x - d / 2, c.y});
        Input::touchMove(kPinchFingers[1], {start[1].x + d / 2, c.y});
        frames(1);
        for (int finger : kPinchFingers) Input::touchUp(finger);
        frames(1);
    }

    Engine& engine_;
    PlayerClock& clock_;
    Transcript& transcript_;
    bool stickHeld_ = false;
};

// The name errors give a script: its file as given, or standard input.
std::string scriptName(const Options& o) { return *o.script == "-" ? "standard input" : *o.script; }

std::vector<Action> readScript(const Options& o) {
    if (!o.script) return {};
    if (*o.script == "-") return parseScript(std::cin, scriptName(o));
    if (std::filesystem::is_directory(*o.script))
        throw ScriptError("the script '" + echo(*o.script) + "' is a folder, not a file of actions");
    std::ifstream in(*o.script);
    if (!in) throw ScriptError("cannot read the script '" + echo(*o.script) + "'");
    return parseScript(in, *o.script);
}

// The data folder: made when missing; a file in its place is a bad argument.
void checkDataFolder(const std::string& data, bool create) {
    std::error_code ec;
    if (std::filesystem::exists(data, ec) && !std::filesystem::is_directory(data, ec))
        throw UsageError("--data '" + echo(data) + "' is a file, not a folder");
    if (create) std::filesystem::create_directories(data);
}

// The first scene must be in the content folder.
void checkScene(const Options& o, const std::string& scene) {
    std::string why;
    try {
        AssetStore::checkName(scene, "scene");
        if (std::filesystem::is_regular_file(std::filesystem::path(o.content) / "scenes" / (scene + ".json"))) return;
        why = "scenes/" + scene + ".json: no such content file";
    } catch (const ContentError& e) {
        why = e.what();
    }
    const std::string message =
        "no scene '" + echo(scene) + "' in the content folder " + echo(o.content) + " (" + why + ")";
    if (o.scene) throw UsageError(message);
    throw ContentError(message);
}

// At a terminal: one action at a time, each played at once; a bad line is said and the next one asked for.
void converse(Session& session, std::istream& in, std::ostream& out, std::ostream& err) {
    out << "zidadoz: type an action ('help' lists them, 'quit' or end of input stops)\n";
    std::string text;
    for (int line = 1;; ++line) {
        out << "> " << std::flush;
        if (!std::getline(in, text)) break;
        try {
            if (auto a = parseAction(text, line, "input"); a && !session.perform(*a)) break;
        } catch (const ScriptError& e) {
            err << "zidadoz: " << e.what() << '\n';
        }
    }
    out << '\n';
}

int play(const Options& o, std::ostream& out, std::ostream& err, std::istream* terminal) {
    const std::vector<Action> script = readScript(o);
    const std::string scene = o.scene.value_or("Menu");
    checkScene(o, scene);
    if (o.script) terminal = nullptr;
    checkDataFolder(o.data, true);
    Services s;
    s.random.reseed(o.seed);
    auto clock = std::make_unique<PlayerClock>(o.now ? parseLocalTime(*o.now) : makeSystemClock()->nowUtcSeconds());
    PlayerClock& clockRef = *clock;
    s.clock = std::move(clock);
    auto transcript = std::make_unique<Transcript>(out, err);
    Transcript& log = *transcript;
    s.log = std::move(transcript);
    s.dataPath = std::filesystem::absolute(o.data).lexically_normal().string();
    if (s.dataPath.size() > 1 && s.dataPath.back() == '/') s.dataPath.pop_back();
    s.contentPath = o.content;
    s.memoryMB = o.memoryMB;
    s.systemLanguage = o.language;
    Engine engine(std::move(s));
    log.attach();
    // However the run ends, the engine's shutdown stays out of the transcript.
    struct Detach {
        Transcript& log;
        ~Detach() { log.detach(); }
    } detach{log};
    // A scene started on its own finds the save and the language the road to it leaves.
    const Stop stop = stopOf(scene);
    writeRoadSave(stop);
    if (stop != Stop::Menu) selectSavedLanguage();
    engine.loadScene(scene);
    Session session(engine, clockRef, log);
    if (o.script) session.source = scriptName(o);
    session.frames(1);   // the scene starts before the first action
    if (terminal) {
        log.flushEachLine = true;
        converse(session, *terminal, out, err);
        if (o.frames) session.frames(*o.frames);
    } else if (script.empty()) {
        session.frames(o.frames.value_or(600));
    } else {
        for (const Action& a : script)
            if (!session.perform(a)) break;
        if (o.frames) session.frames(*o.frames);
    }
    return log.faulted() ? 3 : 0;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return run(args, out, err, ::isatty(STDIN_FILENO) ? &std::cin : nullptr);
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream* terminal) {
    try {
        const Options o = parseOptions(args);
        if (o.help) {
            out << usage();
            return 0;
        }
        if (o.command == "saves") {
            checkDataFolder(o.data, false);
            return printSaves(o.data, out, err);
        }
        return play(o, out, err, terminal);
    } catch (const ScriptError& e) {
        err << "zidadoz: " << e.what() << '\n';
        return 2;
    } catch (const UsageError& e) {
        err << "zidadoz: " << e.what() << '\n' << usage();
        return 2;
    } catch (const std::exception& e) {
        err << "zidadoz: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zd::app
