// The transcript reads the engine's log, its audio record, the texts that tell it they changed and the gauges
// in view.
#include "app/Transcript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "app/Surroundings.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Gauge.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace zd::app {

namespace {

// A player sees a text that is live and not empty.
bool visible(const Text& t) { return t.isActiveAndEnabled() && !t.text.empty(); }

std::string quoted(const std::string& s) { return "\"" + escaped(s) + "\""; }

const char* kIndent = "           ";

// The fighters of each side that `screen` lists, nearest first.
constexpr std::size_t kNearest = 10;

// A coordinate or a distance to a tenth of a unit; what rounds to nothing shows as 0.0, never -0.0.
std::string tenths(float d) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f", std::fabs(d) < 0.05f ? 0.0 : double(d));
    return s;
}
std::string point(Vector3 p) { return "(" + tenths(p.x) + ", " + tenths(p.y) + ", " + tenths(p.z) + ")"; }
std::string hundredths(float f) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", double(f));
    return s;
}

// A gauge's tenth: the step whose crossing the transcript tells.
int tenth(float fill) { return int(std::floor(fill * 10 + 1e-4f)); }

// The compass bearing the hero faces: 0 along +z, 90 along +x.
int bearing(const Transform& t) {
    const Vector3 f = t.forward();
    const int degrees = int(std::lround(std::atan2(double(f.x), double(f.z)) * 180 / 3.14159265358979));
    return (degrees + 360) % 360;
}

std::string picture(const GameObject& go) {
    auto* image = go.GetComponent<Image>();
    return image && image->sprite ? ", picture " + image->sprite->name : "";
}

// A mark: a child picture of a control that is neither a label nor a control of its own (a tick, a flag).
bool isMark(const GameObject& go) {
    if (!go.GetComponent<Image>() || go.GetComponent<Text>()) return false;
    for (auto& c : go.components())
        if (c->type().hasPointerHandler) return false;
    return true;
}

}  // namespace

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += char(c);
                }
        }
    }
    return out;
}

void Transcript::line(const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.2f] ", Time::unscaledTime);
    out_ << stamp << text << '\n';
    if (flushEachLine) out_.flush();
}

void Transcript::write(LogLevel level, const std::string& text) {
    if (!attached_) return;
    switch (level) {
        case LogLevel::Info: line(text); break;
        case LogLevel::Debug: line("log " + quoted(text)); break;
        case LogLevel::Warning: line("warning: " + text); break;
        case LogLevel::Fault:
            faulted_ = true;
            line("fault: " + text);
            err_ << "fault: " << text << '\n';
            break;
    }
}

void Transcript::attach() {
    AudioRecord::get().onEvent = [this](const AudioEvent& e) {
        // The line has its time stamp already; the record's own game time goes.
        std::string d = AudioRecord::describe(e);
        d.erase(0, d.find(' ') + 1);
        line("sound " + d);
    };
    TextWatch::get().listener = [this](Text& t) { changed_.emplace_back(&t, Ref<Text>(&t)); };
    gaugeWatch_ = &GaugeWatch::get();
    // Texts that exist already count as changed once.
    for (auto& go : Engine::current().objects())
        for (auto* t : go->GetComponents<Text>()) changed_.emplace_back(t, Ref<Text>(t));
}

void Transcript::detach() {
    AudioRecord::get().onEvent = nullptr;
    TextWatch::get().listener = nullptr;
    attached_ = false;
}

void Transcript::frame() {
    // A text told of several times in a frame is looked at each time; only a change prints.
    for (auto& [key, ref] : changed_) {
        Text* t = ref.get();
        if (!t || !visible(*t)) {
            shown_.erase(key);
            continue;
        }
        auto [it, fresh] = shown_.try_emplace(key);
        if (!fresh && it->second == t->text.str()) continue;
        it->second = t->text.str();
        line("text " + escaped(pathOf(*t->gameObject())) + " = " + quoted(t->text));
    }
    changed_.clear();
    gauges();
}

void Transcript::gauges() {
    // Each gauge in view keeps the tenth it last showed; one that comes into view is only noted.
    auto& live = gaugeWatch_->live;
    if (live.empty() && gauges_.empty()) return;
    std::erase_if(gauges_, [&](const auto& g) {
        return std::find(live.begin(), live.end(), g.first) == live.end();
    });
    for (const Ref<Gauge>& g : live) {
        if (!g) continue;
        const float fill = g->fill();
        auto it = std::find_if(gauges_.begin(), gauges_.end(), [&](const auto& e) { return e.first == g; });
        if (it == gauges_.end()) {
            gauges_.emplace_back(g, tenth(fill));
        } else if (it->second != tenth(fill)) {
            it->second = tenth(fill);
            line("gauge " + escaped(pathOf(*g->gameObject())) + " = " + hundredths(fill));
        }
    }
}

void Transcript::screen() {
    line("screen " + Engine::current().sceneName());
    const auto& objects = Engine::current().objects();
    for (auto& go : objects) {
        if (!go->activeInHierarchy()) continue;
        for (auto* t : go->GetComponents<Text>())
            if (visible(*t)) out_ << kIndent << "text " << escaped(pathOf(*go)) << " = " << quoted(t->text) << '\n';
    }
    for (const Ref<Gauge>& g : gaugeWatch_->live)
        if (g) out_ << kIndent << "gauge " << escaped(pathOf(*g->gameObject())) << " = " << hundredths(g->fill()) << '\n';
    GameObject* hero = sceneHero();
    for (const Control& c : controls()) {
        GameObject* go = c.object;
        out_ << kIndent << "control " << escaped(c.path) << ": " << c.kind << picture(*go);
        if (!go->GetComponent<UIElement>()) {
            const Vector3 at = go->transform()->position();
            out_ << " at " << point(at);
            if (hero) out_ << ", " << tenths(Vector3::Distance(at, hero->transform()->position())) << " from the hero";
        }
        out_ << '\n';
        for (Transform* child : go->transform()->children()) {
            const GameObject& mark = *child->gameObject();
            if (!isMark(mark)) continue;
            out_ << kIndent << "  " << escaped(mark.name) << ": " << (mark.activeSelf() ? "shown" : "hidden")
                 << picture(mark) << '\n';
        }
    }
    if (hero) {
        out_ << kIndent << "hero " << escaped(pathOf(*hero)) << " at " << point(hero->transform()->position())
             << ", facing " << bearing(heroBody(*hero)) << " degrees\n";
        for (const NearFighter& f : nearestFighters(*hero, kNearest))
            out_ << kIndent << (f.foe ? "foe " : "ally ") << escaped(pathOf(*f.object)) << ": "
                 << tenths(f.distance) << " away, life " << hundredths(f.life) << '\n';
    }
    if (const Material* sky = RenderSettings::skybox.get()) {
        const Color& f = RenderSettings::fogColor;
        const auto byte = [](float c) { return std::to_string(int(std::lround(c * 255))); };
        out_ << kIndent << "sky " << escaped(sky->name) << ", fog colour " << byte(f.r) << " " << byte(f.g) << " "
             << byte(f.b) << '\n';
    }
}

}  // namespace zd::app
