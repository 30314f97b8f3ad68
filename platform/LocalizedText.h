// A text bound to an entry of a string table: it shows prefix + the entry in the selected locale + suffix,
// looked up when it first comes into view and again whenever the locale changes, hidden or not. The latest
// lookup wins; an entry that no locale has shows the localisation's missing-entry text.
//
//   {"type": "LocalizedText", "table": "Menu", "key": "play"}   beside the object's Text
#pragma once

#include <string>

#include "platform/AsyncHandle.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace zd {

class LocalizedText : public Behaviour {
public:
    std::string table;
    std::string key;
    std::string prefix;
    std::string suffix;
    Ref<Text> text;   // none: the Text on this object

    // Binds to another entry and looks it up.
    void set(const std::string& table, const std::string& key, const std::string& prefix = "",
             const std::string& suffix = "");
    // Looks the entry up again in the selected locale.
    void refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Text* target();

    AsyncHandle<std::string> pending_;
    std::string shownLocale_;   // the locale whose entry the text shows or awaits
};

}  // namespace zd
