// Localised texts: one lookup at a time, refreshed on every change of locale.
#include "platform/LocalizedText.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(LocalizedText) {
    ZD_FIELD(table);
    ZD_FIELD(key);
    ZD_FIELD(prefix);
    ZD_FIELD(suffix);
    ZD_FIELD(text);
}

Text* LocalizedText::target() {
    if (!text) text = gameObject()->GetComponent<Text>();
    return text.get();
}

void LocalizedText::set(const std::string& t, const std::string& k, const std::string& pre, const std::string& post) {
    table = t;
    key = k;
    prefix = pre;
    suffix = post;
    refresh();
}

void LocalizedText::refresh() {
    if (table.empty() || key.empty()) return;   // not bound yet (added by code, which binds it next)
    Localization& l = Localization::get();
    shownLocale_ = l.selected().code;
    pending_ = l.lookup(table, key);
    pending_.onCompleted([self = Ref<LocalizedText>(this)](const AsyncHandle<std::string>& done) {
        // A later lookup, or the text's going, makes this one moot.
        if (!self || !(self->pending_ == done)) return;
        if (Text* t = self->target()) t->text = self->prefix + done.result() + self->suffix;
    });
}

// Hidden texts follow a change of locale too, so a panel shows its new texts the moment it opens.
void LocalizedText::Awake() {
    Localization::get().watch(*this);
    if (!target()) throw std::logic_error("no Text to show the entry '" + key + "' of " + table);
}

void LocalizedText::OnEnable() {
    if (shownLocale_ != Localization::get().selected().code) refresh();
}

void LocalizedText::OnDestroy() {
    if (auto* l = Engine::current().module<Localization>()) l->unwatch(*this);
}

}  // namespace zd
