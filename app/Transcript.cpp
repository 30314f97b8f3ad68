// The transcript reads the engine's log, its audio record and the texts of active panels.
#include "app/Transcript.h"

#include <cstdio>
#include <vector>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace zd::app {

namespace {

std::string pathOf(const GameObject& go) {
    std::string p = go.name;
    for (Transform* t = go.transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

// Every enabled text on an active object, by path, in the engine's object order.
std::vector<std::pair<std::string, std::string>> visibleTexts() {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& go : Engine::current().objects()) {
        if (!go->activeInHierarchy()) continue;
        for (auto* text : go->GetComponents<Text>())
            if (text->enabled()) out.emplace_back(pathOf(*go), text->text);
    }
    return out;
}

}  // namespace

void Transcript::line(const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.2f] ", Time::unscaledTime);
    out_ << stamp << text << '\n';
}

void Transcript::write(LogLevel level, const std::string& text) {
    if (!attached_) return;
    switch (level) {
        case LogLevel::Info: line(text); break;
        case LogLevel::Warning: line("warning: " + text); break;
        case LogLevel::Fault:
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
}

void Transcript::detach() {
    AudioRecord::get().onEvent = nullptr;
    attached_ = false;
}

void Transcript::frame() {
    std::map<std::string, std::string> now;
    for (auto& [path, text] : visibleTexts()) {
        auto it = shown_.find(path);
        if (it == shown_.end() || it->second != text) line("text " + path + " = \"" + text + "\"");
        now[path] = text;
    }
    shown_ = std::move(now);
}

void Transcript::screen() {
    line("screen " + Engine::current().sceneName());
    for (auto& [path, text] : visibleTexts()) out_ << "           " << path << " = \"" << text << "\"\n";
}

}  // namespace zd::app
