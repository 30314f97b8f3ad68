// The text's registration for content, and the notices its changes give.
#include "platform/Text.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Loads a text's fields and reports its changes. Assignment, enabling and disabling meet in
// changed(), which calls the watch's listener.
template <>
struct FieldCodec<Text::String> {
    static void read(const Json& j, Text::String& v, LoadContext& ctx) {
        std::string s;
        FieldCodec<std::string>::read(j, s, ctx);
        // Goes through String's assignment, so loading a different string also gives notice.
        v = std::move(s);
    }
};

ZD_REGISTER(Text) {
    ZD_BASE(Graphic);
    ZD_FIELD(text);
    ZD_FIELD(fontSize);
}

TextWatch& TextWatch::get() {
    Engine& engine = Engine::current();
    if (auto* w = engine.module<TextWatch>()) return *w;
    engine.addModule(std::make_unique<TextWatch>());
    return *engine.module<TextWatch>();
}

Text::String& Text::String::operator=(std::string s) {
    // An equal string ends here, so rewriting the same text every frame notifies nobody.
    if (s == s_) return *this;
    s_ = std::move(s);
    owner_.changed();
    return *this;
}

void Text::OnEnable() {
    Graphic::OnEnable();
    changed();
}

void Text::OnDisable() {
    Graphic::OnDisable();
    changed();
}

void Text::changed() {
    if (!Engine::running()) return;
    // Looks the watch up without installing it; with no watch or listener, nothing happens.
    if (auto* w = Engine::current().module<TextWatch>(); w && w->listener) w->listener(*this);
}

}  // namespace zd
