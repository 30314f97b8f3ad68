// A text of the interface, with its colour and size. Writing its text, or the text coming into or leaving
// view, tells the engine's text watch, so a reader of the screen learns of changes without scanning it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/UIElement.h"

namespace zd {

class Text;

// Hears every text that changed or came into or left view; one listener an engine (the headless player).
class TextWatch : public EngineModule {
public:
    std::function<void(Text&)> listener;
    // The running engine's watch, installed on first use.
    static TextWatch& get();
};

class Text : public Graphic {
public:
    // The shown string: reads as a std::string, and an assignment that changes it tells the watch.
    class String {
    public:
        explicit String(Text& owner) : owner_(owner) {}
        String(const String&) = delete;
        String& operator=(const String& o) { return *this = o.s_; }
        String& operator=(std::string s);
        String& operator=(const char* s) { return *this = std::string(s); }
        String& operator+=(std::string_view s) { return *this = s_ + std::string(s); }

        operator const std::string&() const { return s_; }
        const std::string& str() const { return s_; }
        const char* c_str() const { return s_.c_str(); }
        bool empty() const { return s_.empty(); }
        std::size_t size() const { return s_.size(); }

        friend bool operator==(const String& a, const String& b) { return a.s_ == b.s_; }
        friend bool operator==(const String& a, std::string_view b) { return a.s_ == b; }
        friend std::string operator+(const String& a, std::string_view b) { return a.s_ + std::string(b); }
        friend std::string operator+(std::string_view a, const String& b) { return std::string(a) + b.s_; }
        friend std::ostream& operator<<(std::ostream& out, const String& s) { return out << s.s_; }

    private:
        Text& owner_;
        std::string s_;
    };

    String text{*this};
    int fontSize = 14;

    void OnEnable() override;
    void OnDisable() override;

private:
    void changed();
};

}  // namespace zd
