// Localisation: the locales and their order, the start-up completion, string tables from CSV content,
// lookups that complete on a later frame (the last completion winning), the fallback and the visible text of
// a missing entry, and bad tables refused.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Localization.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;
using ::testing::ElementsAre;

namespace {

// The tables are written once and shared by all tests, so no test may change them.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        // One table holds the odd cases of the format: a byte order mark before the header, a
        // colon in a key, doubled quotes, a comma and a line break inside quotes, empty cells, a
        // blank row and a repeated key.
        d.write("locale/City.csv",
                "\xEF\xBB\xBFkey,en,fr,tr\r\n"
                "Level,Level,Niveau,Seviye\r\n"
                "Cost:,\"Cost:\",\"Co\xC3\xBBt :\",Fiyat:\r\n"
                "Quote,\"He said \"\"go\"\", then, left\",\"deux\nlignes\",\r\n"
                "OnlyEnglish,Harbour,,\r\n"
                "\r\n"
                "Level,Again,Encore,Tekrar\r\n");
        // Each of these tables breaks one rule: a quote left open, three cells under a header of
        // two, and a first column not called "key".
        d.write("locale/Broken.csv", "key,en\nOpen,\"never closed\n");
        d.write("locale/Wide.csv", "key,en\nA,a,b\n");
        d.write("locale/NoHeader.csv", "name,en\nA,a\n");
        return true;
    }();
    return d;
}

class Localising : public EngineTest {
protected:
    Localising() : EngineTest(options()) {}
    static TestOptions options() { return content().options(); }

    // The text of one lookup once it has completed.
    std::string text(const std::string& table, const std::string& key) {
        // If this text comes back, the lookup did not complete within the two steps below. A
        // failed lookup still calls the completion, with the text for a missing entry.
        std::string out = "(pending)";
        LocalizationSettings::getLocalizedStringAsync(table, key, [&](const std::string& s) { out = s; });
        t.step(2);
        return out;
    }
};

TEST_F(Localising, TenLocalesInTheirFixedOrderReadyAfterTheFirstFrame) {
    std::vector<std::string> names;
    for (const Locale& l : LocalizationSettings::availableLocales()) names.push_back(l.name);
    EXPECT_THAT(names, ElementsAre("Chinese", "English", "French", "German", "Japanese", "Korean", "Portuguese",
                                   "Russian", "Spanish", "Turkish"));
    auto init = LocalizationSettings::initializationOperation();
    // Start-up is not finished when the engine is made. It takes a frame, even with nothing else
    // to wait for.
    EXPECT_FALSE(init.isDone());
    t.step();
    EXPECT_TRUE(init.succeeded());
    EXPECT_EQ(LocalizationSettings::selectedLocale().code, "en");
    // Locales are chosen by their index in the list above, counted from 0: 9 is the last of ten,
    // and 10 is refused.
    LocalizationSettings::setSelectedLocale(9);
    EXPECT_EQ(LocalizationSettings::selectedLocale().name, "Turkish");
    EXPECT_THROW(LocalizationSettings::setSelectedLocale(10), std::out_of_range);
}

TEST(LocalisationStart, TheDevicesLanguageIsSelectedWhenThereIsALocaleForIt) {
    // The name has to match a locale's name exactly. "ChineseSimplified" therefore ends in English
    // although there is a Chinese locale, just as "Italian" does, which has none.
    const std::pair<const char*, const char*> cases[] = {
        {"Turkish", "tr"}, {"Chinese", "zh"}, {"ChineseSimplified", "en"}, {"Italian", "en"}};
    for (auto [language, code] : cases) {
        TestOptions o;
        o.systemLanguage = language;
        // The language is taken from the options when an engine starts, so each case needs a new
        // one. The choice is there before the first step.
        TestEngine t(std::move(o));
        EXPECT_EQ(LocalizationSettings::selectedLocale().code, code) << language;
    }
}

TEST_F(Localising, ALookupCompletesOnALaterFrameInTheSelectedLocale) {
    // Finishes start-up first, so that the single step after the request measures the lookup
    // alone.
    t.step();
    LocalizationSettings::setSelectedLocale(2);   // French
    auto op = LocalizationSettings::getLocalizedStringAsync("City", "Level");
    EXPECT_FALSE(op.isDone());
    t.step();
    ASSERT_TRUE(op.succeeded());
    EXPECT_EQ(op.result(), "Niveau");   // a repeated key keeps its first row
    EXPECT_EQ(text("City", "Cost:"), "Co\xC3\xBBt :");
    EXPECT_EQ(text("City", "Quote"), "deux\nlignes");
    LocalizationSettings::setSelectedLocale(1);
    EXPECT_EQ(text("City", "Quote"), "He said \"go\", then, left");
}

TEST_F(Localising, ALookupMadeBeforeStartUpWaitsForIt) {
    // Set before any frame has run. After two frames both start-up and lookup are open, and the
    // third completes the two together.
    t.engine().module<Localization>()->initializationFrames = 3;
    auto op = LocalizationSettings::getLocalizedStringAsync("City", "Level");
    t.step(2);
    EXPECT_FALSE(op.isDone());
    t.step();
    EXPECT_EQ(op.result(), "Level");
}

TEST_F(Localising, MissingEntriesFallBackToEnglishAndThenShowAVisibleText) {
    t.step();
    LocalizationSettings::setSelectedLocale(9);   // Turkish
    EXPECT_EQ(text("City", "Level"), "Seviye");
    EXPECT_EQ(text("City", "OnlyEnglish"), "Harbour");
    EXPECT_EQ(text("City", "Quote"), "He said \"go\", then, left");   // an empty cell counts as missing
    auto op = LocalizationSettings::getLocalizedStringAsync("City", "Nowhere");
    t.step();
    // A failed lookup still has a result to show, so only the status tells it from a found text.
    EXPECT_EQ(op.status(), AsyncStatus::Failed);
    EXPECT_EQ(op.result(), "No translation found for 'Nowhere' in City");
    EXPECT_EQ(text("Npc", "Smith"), "No translation found for 'Smith' in Npc");   // no such table: a warning
}

TEST_F(Localising, TheLastCompletionWinsWhateverTheOrderOfTheRequests) {
    t.step();
    auto* loc = t.engine().module<Localization>();
    // "Level" takes three frames and every other key one, so the request made first completes
    // last.
    loc->lookupFrames = [](const std::string&, const std::string& key) { return key == "Level" ? 3 : 1; };
    std::string shown;
    std::vector<std::string> order;
    for (const char* key : {"Level", "OnlyEnglish"})
        LocalizationSettings::getLocalizedStringAsync("City", key, [&](const std::string& s) {
            shown = s;
            order.push_back(s);
        });
    t.step();
    // After one frame only "Harbour" is in. "Level" replaces it in the third, so code that shows
    // each completion as it comes ends with the text of the older request.
    EXPECT_EQ(shown, "Harbour");
    t.step(2);
    EXPECT_EQ(shown, "Level");
    EXPECT_THAT(order, ElementsAre("Harbour", "Level"));
}

TEST_F(Localising, BadTablesAreContentFaultsAndReadAsMissing) {
    expectNoFaults = false;
    t.step();
    const std::pair<const char*, const char*> cases[] = {
        {"Broken", "not closed"}, {"Wide", "more cells"}, {"NoHeader", "\"key\""}, {"../City", "bad string table"}};
    for (auto [table, why] : cases) {
        // The caller sees the same text as for a missing key. What was wrong with the table is
        // only in the logged fault, checked below.
        EXPECT_EQ(text(table, "A"), std::string("No translation found for 'A' in ") + table);
        ASSERT_FALSE(t.faults().empty());
        EXPECT_THAT(t.faults().back(), ::testing::HasSubstr(why)) << table;
    }
    const std::size_t faults = t.faults().size();
    // A different key, so the second lookup has to go by what is known of the table and not by an
    // earlier answer for the same key.
    text("Broken", "B");   // a table is read once, and its fault logged once
    EXPECT_EQ(t.faults().size(), faults);
}

TEST_F(Localising, AFaultyCompletionIsLoggedAndTheOthersStillComplete) {
    expectNoFaults = false;
    t.step();
    std::string second;
    // Both lookups are due in the same frame. The first completion throws, which must neither
    // leave the step nor keep the second from running.
    LocalizationSettings::getLocalizedStringAsync("City", "Level", [](const std::string&) {
        throw std::runtime_error("no text field");
    });
    LocalizationSettings::getLocalizedStringAsync("City", "Level", [&](const std::string& s) { second = s; });
    t.step();
    EXPECT_EQ(second, "Level");
    EXPECT_THAT(t.faults(), ElementsAre("completion of lookup of 'Level' in City: no text field"));
}

}  // namespace
