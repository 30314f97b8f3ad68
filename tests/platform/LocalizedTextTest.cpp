// Localised texts: a text bound to a table entry shows it with its prefix and suffix once the lookup is in,
// follows every change of locale (hidden panels too), shows the missing-entry text, and keeps the latest
// binding whatever order the lookups complete in. The text watch hears changes of text and of view.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Localization.h"
#include "platform/LocalizedText.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;

namespace {

const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        d.write("locale/Menu.csv",
                "key,zh,en,fr,de,ja,ko,pt,ru,es,tr\n"
                "play,开始游戏,Play,Jouer,Spielen,プレイ,플레이,Jogar,Играть,Jugar,Oyna\n"
                "back,返回,Back,Retour,Zurück,戻る,뒤로,Voltar,Назад,Volver,Geri\n");
        return true;
    }();
    return d;
}

class LocalizedTexts : public EngineTest {
protected:
    LocalizedTexts() : EngineTest(content().options()) {}

    LocalizedText* bound(const std::string& key, const std::string& prefix = "", const std::string& suffix = "") {
        GameObject* go = t.create("Label");
        label = go->AddComponent<Text>();
        auto* l = go->AddComponent<LocalizedText>();
        l->set("Menu", key, prefix, suffix);
        return l;
    }
    Text* label = nullptr;
};

TEST_F(LocalizedTexts, ShowsTheEntryWithItsPrefixAndSuffixInEachLocale) {
    bound("play", "> ", " <");
    EXPECT_EQ(label->text, "");   // the lookup waits for start-up
    t.step(2);
    EXPECT_EQ(label->text, "> Play <");
    const char* expected[] = {"开始游戏", "Play",  "Jouer",  "Spielen", "プレイ",
                              "플레이",   "Jogar", "Играть", "Jugar",   "Oyna"};
    for (int i = 9; i >= 0; --i) {
        LocalizationSettings::setSelectedLocale(i);
        t.step();
        EXPECT_EQ(label->text, std::string("> ") + expected[i] + " <") << i;
    }
}

TEST_F(LocalizedTexts, AHiddenTextFollowsTheLocaleSoItOpensInTheNewOne) {
    LocalizedText* l = bound("back");
    t.step(2);
    l->gameObject()->SetActive(false);
    LocalizationSettings::setSelectedLocale(9);
    t.step();
    EXPECT_EQ(label->text, "Geri");
    l->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, "Geri");
}

TEST_F(LocalizedTexts, AMissingEntryShowsTheVisibleMissingTextAndAMissingTextIsAFault) {
    bound("nowhere", "", "!");
    t.step(2);
    EXPECT_EQ(label->text, Localization::missingText("Menu", "nowhere") + "!");
    t.create("Bare")->AddComponent<LocalizedText>();
    EXPECT_THAT(t.faults(), ::testing::ElementsAre(::testing::HasSubstr("no Text to show the entry")));
    expectNoFaults = false;
}

TEST_F(LocalizedTexts, TheLatestBindingWinsWhicheverLookupCompletesLast) {
    t.step();
    t.engine().module<Localization>()->lookupFrames = [](const std::string&, const std::string& key) {
        return key == "play" ? 3 : 1;
    };
    LocalizedText* l = bound("play");
    l->set("Menu", "back");
    t.step(4);
    EXPECT_EQ(label->text, "Back");
    // A locale change before the first lookup is in: the new locale's text stays.
    l->set("Menu", "play");
    LocalizationSettings::setSelectedLocale(2);
    t.step(4);
    EXPECT_EQ(label->text, "Jouer");
}

TEST_F(LocalizedTexts, TheWatchHearsChangedTextsAndTextsComingIntoAndLeavingView) {
    std::vector<std::string> heard;
    TextWatch::get().listener = [&](Text& text) {
        heard.push_back(text.text.str() + (text.isActiveAndEnabled() ? " shown" : " hidden"));
    };
    GameObject* go = t.create("Label");
    Text* text = go->AddComponent<Text>();
    text->text = "a";
    text->text = "a";   // the same string again: no news
    text->text += "b";
    go->SetActive(false);
    go->SetActive(true);
    text->setEnabled(false);
    EXPECT_EQ(heard, (std::vector<std::string>{" shown", "a shown", "ab shown", "ab hidden", "ab shown", "ab hidden"}));
}

}  // namespace
