// Localisation: the locales in their fixed order, the selected one, and string tables read from
// "locale/<Table>.csv" in the content folder (first row "key" then one locale code a column). Lookups
// complete on a later frame on the main thread; an entry missing in the selected locale falls back to the
// fallback locale, and one missing there too reads as a visible "No translation found" text.
//
//   LocalizationSettings::getLocalizedStringAsync("City", "Level").onCompleted([t](auto& op) { ... });
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/AsyncHandle.h"
#include "platform/Engine.h"

namespace zd {

class LocalizedText;

struct Locale {
    std::string code;   // the column of the string tables: "en", "zh", ...
    std::string name;   // as the device names its language: "English", "Chinese", ...
    friend bool operator==(const Locale&, const Locale&) = default;
};

class Localization : public EngineModule {
public:
    Localization();
    // The project's locales in their fixed order, each with the device language it serves.
    static const std::vector<Locale>& projectLocales();

    // Tests and the player may change these before the first frame.
    std::vector<Locale> locales;        // in their fixed order
    std::string fallbackCode = "en";    // where an entry missing in the selected locale is looked up
    int initializationFrames = 1;       // frames until the system is ready
    // Frames a lookup takes (at least 1); a test sets it to order completions.
    std::function<int(const std::string& table, const std::string& key)> lookupFrames;

    AsyncHandle<bool> initialization() const { return init_; }
    const Locale& selected() const { return locales.at(selected_); }
    int selectedIndex() const { return selected_; }
    // A change of locale refreshes every localised text of the scene.
    void select(int index);
    void select(const Locale& locale);
    void watch(LocalizedText& t);
    void unwatch(LocalizedText& t);
    AsyncHandle<std::string> lookup(const std::string& table, const std::string& key);
    // The text shown for an entry that no locale has.
    static std::string missingText(const std::string& table, const std::string& key);

    void beginFrame() override;
    // The running engine's localisation.
    static Localization& get();

private:
    // key -> locale code -> text
    using Table = std::map<std::string, std::map<std::string, std::string>>;
    const Table* table(const std::string& name);
    void deliver(const AsyncHandle<std::string>& op, const std::string& table, const std::string& key,
                 const std::string& code);
    void complete(const AsyncHandle<std::string>& op, const std::string& table, const std::string& key,
                  const std::string& code);

    AsyncHandle<bool> init_{"localisation start-up"};
    int selected_ = 0;
    std::vector<LocalizedText*> watching_;
    std::map<std::string, std::optional<Table>> tables_;   // empty optional: the table could not be read
};

// The localisation system as the game reaches it.
struct LocalizationSettings {
    static AsyncHandle<bool> initializationOperation();
    static const std::vector<Locale>& availableLocales();
    static const Locale& selectedLocale();
    static void setSelectedLocale(const Locale& locale);
    static void setSelectedLocale(int index);   // out of range: std::out_of_range
    static AsyncHandle<std::string> getLocalizedStringAsync(const std::string& table, const std::string& key);
    // The same, handing the text to `done` on completion.
    static void getLocalizedStringAsync(const std::string& table, const std::string& key,
                                        std::function<void(const std::string&)> done);
};

}  // namespace zd
