// Rules over the scenes of the content, read as the player loads them: every expedition the city launches
// steps the game phase out of the tutorial mission, the city itself never does; the city's talk zones are no
// walls to its camera; and no two dialogue boxes that can be open at once share one panel (the second would
// close, or write over, the first one's).
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "NewGameSave.h"
#include "SceneContent.h"
#include "app/Player.h"
#include "core/PlayerData.h"

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zd::testing::TempDir;

namespace {

json scene(const std::string& name) {
    std::ifstream file(std::filesystem::path(ZD_CONTENT_DIR) / "scenes" / (name + ".json"));
    if (!file) throw std::runtime_error("no scene " + name);
    return json::parse(file);
}

// Every component of a scene with the path of its object.
struct Placed {
    std::string path;
    json component;
};
std::vector<Placed> components(const json& content) {
    std::vector<Placed> found;
    const auto walk = [&](const auto& self, const json& object, const std::string& parent) -> void {
        const std::string path = (parent.empty() ? "" : parent + "/") + object.value("name", "");
        for (const json& c : object.value("components", json::array())) found.push_back({path, c});
        for (const json& child : object.value("children", json::array())) self(self, child, path);
    };
    for (const json& object : content.at("objects")) walk(walk, object, "");
    return found;
}

std::vector<Placed> ofType(const json& content, const std::string& type) {
    std::vector<Placed> found;
    for (Placed& p : components(content))
        if (p.component.value("type", "") == type) found.push_back(std::move(p));
    return found;
}

// The scenes the city's launches load: a raid map for each territory (the city letter, "map" and its number),
// the arena's duel and the temple's two dungeons. The pause panel's way to the menu is no expedition.
std::vector<std::string> cityLaunches() {
    const json city = scene("CityA");
    const std::vector<Placed> admin = ofType(city, "AdministratorCity");
    EXPECT_EQ(admin.size(), 1u);
    const std::string letter = admin.at(0).component.value("City", "");
    std::vector<std::string> launches;
    for (const Placed& t : ofType(city, "territory"))
        launches.push_back(letter + "map" + std::to_string(t.component.at("number").get<int>()));
    EXPECT_FALSE(launches.empty());
    launches.insert(launches.end(), {"Duel", "dungeon1", "dungeon2"});
    return launches;
}

TEST(SceneRules, EveryExpeditionTheCityLaunchesStepsThePhaseFromThreeToFourAndTheCityNever) {
    for (const std::string& name : cityLaunches()) {
        SCOPED_TRACE(name);
        const std::vector<Placed> steps = ofType(scene(name), "changeGame");
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].component.value("oldGame", -1), 3);
        EXPECT_EQ(steps[0].component.value("newGame", -1), 4);
    }
    // The city's own start would step it before its mission board looks: "t4" and the adviser never shown.
    // Neither the menu, which the city's pause leads to.
    for (const char* name : {"CityA", "Menu"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT(ofType(scene(name), "changeGame"), IsEmpty());
    }
}

// Played: each of them, started over a save in the tutorial phase, ends it as it starts; over a later phase
// it leaves the phase alone.
TEST(SceneRules, EachExpeditionStartedInTheTutorialPhaseEndsIt) {
    for (const std::string& name : cityLaunches()) {
        for (const auto& [before, after] : {std::pair{3, 4}, std::pair{5, 5}}) {
            SCOPED_TRACE(name + " at phase " + std::to_string(before));
            TempDir dir;
            const std::string data = dir.path() + "/data";
            zd::testing::newGameSave(data, [before] { PlayerData::SetInt("game", before); });
            std::ostringstream out, err;
            EXPECT_EQ(zd::app::run({"--data", data, "--scene", name, "--frames", "3"}, out, err), 0) << err.str();
            std::ostringstream saves;
            ASSERT_EQ(zd::app::run({"saves", "--data", data}, saves, err), 0) << err.str();
            EXPECT_THAT(saves.str(), HasSubstr("int game = " + std::to_string(after) + "\n"));
        }
    }
}

// In the scenes the city controller runs, the zones that only sense the walking hero (a dweller's talk, a
// dialogue's start) stand on the layer casts pass: the hero camera's boom and the top view's taps go through
// them as through air.
TEST(SceneRules, TheCitysTalkZonesLetTheCameraAndTapsThrough) {
    for (const std::string& name : zd::testing::contentNames("scenes")) {
        const json content = scene(name);
        if (ofType(content, "AdministratorCity").empty()) continue;
        SCOPED_TRACE(name);
        int zones = 0;
        const auto walk = [&](const auto& self, const json& object) -> void {
            bool collider = false, solid = false;
            for (const json& c : object.value("components", json::array())) {
                const std::string type = c.value("type", "");
                if (type.size() > 8 && type.compare(type.size() - 8, 8, "Collider") == 0) {
                    collider = true;
                    solid = solid || !c.value("isTrigger", false);
                }
            }
            if (collider && !solid) {
                ++zones;
                EXPECT_EQ(object.value("layer", 0), 2) << object.value("name", "");
            }
            for (const json& child : object.value("children", json::array())) self(self, child);
        };
        for (const json& object : content.at("objects")) walk(walk, object);
        EXPECT_GT(zones, 0);
    }
}

// The pairs of dialogue boxes of a scene that share a panel though both can be open at once. A box opens
// by its trigger, by itself or by the scene's script, and stays open until its Ok; only the raid boxes kept
// for the map's step 1 at difficulty 1 ("d1", and the captains' last words) and those kept for step 2 at
// difficulty 2 ("d2") never stand in one run.
std::vector<std::string> sharedPanels(const json& content) {
    struct Box {
        std::string path, panel, keptFor;
    };
    std::vector<Box> boxes;
    for (const Placed& p : components(content)) {
        const std::string type = p.component.value("type", "");
        if (type != "dialogues" && type != "dialoguesDeath" && type != "dialoguesC" && type != "dialoguesD") continue;
        std::string keptFor;
        if (type == "dialogues") keptFor = p.component.value("condition", "");
        if (type == "dialoguesDeath") keptFor = "d1";
        boxes.push_back({p.path, p.component.value("guiDialigue", ""), keptFor});
    }
    const auto exclusive = [](const Box& a, const Box& b) {
        return (a.keptFor == "d1" && b.keptFor == "d2") || (a.keptFor == "d2" && b.keptFor == "d1");
    };
    std::vector<std::string> shared;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].panel == boxes[j].panel && !exclusive(boxes[i], boxes[j]))
                shared.push_back(boxes[i].path + " and " + boxes[j].path + " on " + boxes[i].panel);
    return shared;
}

TEST(SceneRules, NoTwoDialogueBoxesThatCanBeOpenAtOnceShareAPanel) {
    for (const std::string& name : zd::testing::contentNames("scenes")) {
        SCOPED_TRACE(name);
        EXPECT_THAT(sharedPanels(scene(name)), IsEmpty());
    }
}

TEST(SceneRules, TheDialoguePanelRuleFindsTwoOpenableBoxesOnOnePanel) {
    const auto box = [](const char* name, const char* type, const char* condition, const char* panel) {
        json c = {{"type", type}, {"guiDialigue", panel}};
        if (*condition) c["condition"] = condition;
        return json{{"name", name}, {"components", json::array({c})}};
    };
    // The second tutorial as it stood: the guide's box and the port's on the one panel.
    const json city = {
        {"objects",
         {box("Guide", "dialoguesC", "", "Canvas/Dialogue"), box("Port", "dialoguesC", "", "Canvas/Dialogue")}}};
    EXPECT_THAT(sharedPanels(city), ElementsAre("Guide and Port on Canvas/Dialogue"));
    // A map's boxes for either step may share theirs; a tutorial box opens whatever the step.
    const json map = {
        {"objects",
         {box("Start1", "dialogues", "d1", "Canvas/Dialogue"), box("Start2", "dialogues", "d2", "Canvas/Dialogue"),
          box("Lesson", "dialogues", "tutorial", "Canvas/Lesson")}}};
    EXPECT_THAT(sharedPanels(map), IsEmpty());
    const json lesson = {{"objects",
                          {box("Start1", "dialogues", "d1", "Canvas/Dialogue"),
                           box("Lesson", "dialogues", "tutorial", "Canvas/Dialogue")}}};
    EXPECT_THAT(sharedPanels(lesson), ElementsAre("Start1 and Lesson on Canvas/Dialogue"));
    const json dungeon = {
        {"objects",
         {box("Door", "dialoguesD", "", "Canvas/Dialogue"), box("Boss", "dialoguesD", "", "Canvas/Dialogue")}}};
    EXPECT_THAT(sharedPanels(dungeon), ElementsAre("Door and Boss on Canvas/Dialogue"));
}

}  // namespace
