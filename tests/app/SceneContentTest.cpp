// Rules over all the shipped scenes and templates, so a scene added or changed later keeps them: every text
// fixed in content is bound to an entry that each of the ten locales has, and the scene's controller plays
// music its draw can play.
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "SceneContent.h"
#include "platform/Localization.h"

namespace {

using zd::testing::componentsOf;
using zd::testing::contentJson;
using zd::testing::contentNames;
using zd::testing::eachObjectOf;
using zd::testing::readsAsWords;

struct File {
    std::string name;  // "scenes/Amap0.json"
    nlohmann::json json;
};

std::vector<File> contentFiles() {
    std::vector<File> files;
    for (const char* folder : {"scenes", "templates"})
        for (const std::string& name : contentNames(folder)) {
            const std::string relative = std::string(folder) + "/" + name + ".json";
            files.push_back({relative, contentJson(relative)});
        }
    return files;
}

TEST(SceneContent, EveryFixedTextIsBoundToAnEntryThatEveryLocaleHas) {
    std::set<zd::testing::Entry> entries;
    for (const File& f : contentFiles())
        eachObjectOf(f.json, [&](const std::string& path, const nlohmann::json& object) {
            const auto bound = componentsOf(object, "LocalizedText");
            for (const nlohmann::json* l : bound) entries.insert({l->value("table", ""), l->value("key", "")});
            // A sign drawn with letters is a picture in content (the pause and close icons), so no letters stay.
            for (const nlohmann::json* t : componentsOf(object, "Text"))
                EXPECT_FALSE(bound.empty() && readsAsWords(t->value("text", "")))
                    << f.name << ": " << path << " reads \"" << t->value("text", "") << "\" in every language";
        });
    ASSERT_FALSE(entries.empty());

    for (const zd::Locale& locale : zd::Localization::projectLocales()) {
        const auto found = zd::testing::entriesIn(locale.name, entries);
        for (const auto& [table, key] : entries) {
            const auto text = found.find({table, key});
            EXPECT_FALSE(text == found.end() || text->second.empty() ||
                         text->second == zd::Localization::missingText(table, key))
                << locale.name << " has no text for " << table << "/" << key;
        }
    }
}

TEST(SceneContent, EverySceneControllerPlaysMusicItsDrawCanPlay) {
    const std::set<std::string> controllers = {"MenuAdmin", "AdministratorCity", "AdministratorRansak",
                                               "AdministratorDungeon"};
    for (const std::string& scene : contentNames("scenes")) {
        SCOPED_TRACE(scene);
        int played = 0;
        eachObjectOf(contentJson("scenes/" + scene + ".json"), [&](const std::string& path, const nlohmann::json& o) {
            bool controller = false;
            for (const std::string& type : controllers) controller |= !componentsOf(o, type).empty();
            if (!controller) return;
            const auto music = componentsOf(o, "Music"), raid = componentsOf(o, "MusicRansack");
            ASSERT_EQ(music.size() + raid.size(), 1u) << path << " carries no music of its own";
            const nlohmann::json& m = music.empty() ? *raid[0] : *music[0];
            const std::size_t songs = m.value("songs", nlohmann::json::array()).size();
            // The raid's first song is drawn from all but the last three, so it needs four at least.
            EXPECT_GE(songs, raid.empty() ? 1u : 4u) << path;
            EXPECT_GE(m.value("volumes", nlohmann::json::array()).size(), songs) << path << ": a song without volume";
            for (const char* field : {"nature", "music", "sound"})
                EXPECT_TRUE(m.contains(field) && !m.at(field).is_null()) << path << " has no " << field;
            ++played;
        });
        EXPECT_EQ(played, 1) << "scene controllers with music";
    }
}

}  // namespace
