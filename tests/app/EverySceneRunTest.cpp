// Every scene of the content played through the player in each of the ten languages, started as a player
// starts it: a few seconds in the view it opens in, then in each view its own view buttons switch to, then
// each place's panel and the pause. One listener hears every view, every sound is heard, the scene's music
// plays, and no text on the screen lacks its entry or reads in English where its table gives the language
// words of its own.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "SceneContent.h"
#include "Typist.h"
#include "app/Player.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/LocalizedText.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/Time.h"

using ::testing::HasSubstr;
using ::testing::Not;
using zd::testing::TempDir;
using zd::testing::Typist;

namespace {

using zd::testing::entriesIn;
using zd::testing::Entry;

// What the scene's content tells of it.
struct SceneFacts {
    std::vector<std::string> viewButtons;           // buttons bound to a switch of view, in file order
    std::vector<std::string> places;                // places a tap opens the panel of
    std::vector<std::string> openers, closers;      // buttons that open the pause, and close it or a panel
    std::map<std::string, std::string> fixedTexts;  // path -> a text with letters bound to no entry
    std::set<Entry> entries;                        // every entry its texts are bound to
    std::set<std::string> songs;                    // its music's songs
};

SceneFacts factsOf(const std::string& scene) {
    using zd::testing::componentsOf;
    static const std::set<std::string> viewSwitches = {"ModeStr", "Mode3th", "ModeCity"};
    static const std::vector<std::string> placeKinds = {"CastelGui", "Tavern",   "Town",    "MarketR",
                                                        "ForgeR",    "Fountain", "PortalR", "AltarR"};
    SceneFacts f;
    const auto visit = [&](const std::string& path, const nlohmann::json& object) {
        for (const nlohmann::json* b : componentsOf(object, "Button"))
            for (const nlohmann::json& call : b->value("onClick", nlohmann::json::array())) {
                const std::string method = call.value("method", "");
                if (viewSwitches.count(method)) f.viewButtons.push_back(path);
                if (method == "showCanvPause") f.openers.push_back(path);
                if (method.starts_with("hideCanv")) f.closers.push_back(path);
            }
        for (const std::string& kind : placeKinds)
            if (!componentsOf(object, kind).empty()) f.places.push_back(path);
        const auto bound = componentsOf(object, "LocalizedText");
        for (const nlohmann::json* l : bound) f.entries.insert({l->value("table", ""), l->value("key", "")});
        for (const nlohmann::json* t : componentsOf(object, "Text"))
            if (bound.empty() && zd::testing::readsAsWords(t->value("text", "")))
                f.fixedTexts[path] = t->value("text", "");
        for (const char* music : {"Music", "MusicRansack"})
            for (const nlohmann::json* m : componentsOf(object, music))
                for (const nlohmann::json& song : m->value("songs", nlohmann::json::array()))
                    f.songs.insert(song.get<std::string>());
    };
    zd::testing::eachObjectOf(zd::testing::contentJson("scenes/" + scene + ".json"), visit);
    return f;
}

std::string pathOf(const zd::GameObject& go) {
    std::string p = go.name;
    for (zd::Transform* t = go.transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

// What the running game shows and hears at one moment, checked against the content.
class Look {
public:
    Look(const std::string& language, const SceneFacts& facts)
        : language_(language),
          facts_(facts),
          english_(entriesIn("English", facts.entries)),
          own_(entriesIn(language, facts.entries)) {}

    void operator()() {
        const std::string moment = "after " + zd::toText(float(zd::Time::unscaledTime)) + " s";
        std::map<const zd::Text*, const zd::LocalizedText*> bound;
        int listeners = 0;
        for (auto& go : zd::Engine::current().objects())
            for (auto* l : go->GetComponents<zd::LocalizedText>())
                bound[l->text ? l->text.get() : go->GetComponent<zd::Text>()] = l;
        for (auto& go : zd::Engine::current().objects()) {
            if (!go->activeInHierarchy()) continue;
            if (auto* ears = go->GetComponent<zd::AudioListener>(); ears && ears->enabled()) {
                ++listeners;
                heardBy.insert(pathOf(*go));
            }
            for (zd::Text* t : go->GetComponents<zd::Text>())
                if (t->isActiveAndEnabled() && !t->text.empty()) {
                    const auto b = bound.find(t);
                    read(*go, *t, b == bound.end() ? nullptr : b->second, moment);
                }
        }
        EXPECT_EQ(listeners, 1) << "listeners " << moment;
    }

    std::set<std::string> heardBy;  // the objects whose listener was on

private:
    void read(const zd::GameObject& go, const zd::Text& t, const zd::LocalizedText* bound, const std::string& moment) {
        const std::string shown = t.text.str();
        const std::string path = pathOf(go);
        EXPECT_THAT(shown, Not(HasSubstr("No translation found"))) << path << " " << moment;
        if (bound) {
            const Entry e{bound->table, bound->key};
            const auto english = english_.find(e), own = own_.find(e);
            if (english == english_.end() || own == own_.end()) return;  // bound by code to an entry of its own
            EXPECT_FALSE(shown == bound->prefix + english->second + bound->suffix && own->second != english->second)
                << path << " reads in English " << moment << ": \"" << shown << "\", its entry " << e.first << "/"
                << e.second << " is \"" << own->second << "\"";
        } else if (const auto fixed = facts_.fixedTexts.find(path); fixed != facts_.fixedTexts.end()) {
            EXPECT_FALSE(language_ != "English" && shown == fixed->second)
                << path << " shows the scene's fixed text \"" << shown << "\" " << moment;
        }
    }

    std::string language_;
    const SceneFacts& facts_;
    std::map<Entry, std::string> english_, own_;
};

struct Case {
    std::string scene;
    std::string language;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.scene << " in " << c.language;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const std::string& scene : zd::testing::contentNames("scenes"))
        for (const zd::Locale& l : zd::Localization::projectLocales()) all.push_back({scene, l.name});
    return all;
}

class EverySceneRun : public ::testing::TestWithParam<Case> {};

TEST_P(EverySceneRun, HeardInEachViewAndReadInItsLanguage) {
    const Case& c = GetParam();
    const SceneFacts facts = factsOf(c.scene);
    TempDir dir;
    const std::string data = dir.path() + "/data";   // empty: the player writes the save a player has there

    Look look(c.language, facts);
    std::vector<Typist::Line> lines = {{nullptr, "wait 3"}, {std::ref(look), "screen"}};
    // Twice round the view buttons: a button of the view not on screen is refused and the next one taken.
    for (int round = 0; round < 2; ++round)
        for (const std::string& button : facts.viewButtons) {
            lines.push_back({nullptr, "tap " + button});
            lines.push_back({nullptr, "wait 2"});
            lines.push_back({std::ref(look), "screen"});
        }
    // Then each place's panel and the pause, each read and closed (by whichever close button is on screen).
    std::vector<std::string> taps = facts.places;
    taps.insert(taps.end(), facts.openers.begin(), facts.openers.end());
    for (const std::string& open : taps) {
        lines.push_back({nullptr, "tap " + open});
        lines.push_back({nullptr, "wait 0.5"});
        lines.push_back({std::ref(look), "screen"});
        for (const std::string& close : facts.closers) lines.push_back({nullptr, "tap " + close});
        lines.push_back({nullptr, "wait 0.5"});
    }
    lines.push_back({std::ref(look), "quit"});
    Typist typist(std::move(lines));
    std::istream terminal(&typist);
    std::ostringstream out, err;
    EXPECT_EQ(zd::app::run({"--data", data, "--scene", c.scene, "--language", c.language}, out, err, &terminal), 0)
        << err.str();

    const std::string transcript = out.str();
    EXPECT_THAT(transcript, Not(HasSubstr("(no listener)"))) << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("No translation found")));
    if (!facts.viewButtons.empty()) {
        EXPECT_GE(look.heardBy.size(), 2u) << "the views share one listener";
    }
    bool music = false;
    for (const std::string& song : facts.songs) music |= transcript.find("sound " + song + " on ") != std::string::npos;
    EXPECT_EQ(music, !facts.songs.empty()) << transcript;
}

INSTANTIATE_TEST_SUITE_P(Scenes, EverySceneRun, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return p.param.scene + "_" + p.param.language;
                         });

}  // namespace
