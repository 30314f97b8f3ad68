// Rules over every scene that holds the dungeon's fighters, so that the next scene cannot break them: each
// standing creature carries its kind's AI and sight; the hero's sword reaches every kind where it stops; the
// hero arrives clear of the pools and of every creature's sight; the boss room's trigger fires only once the
// hero is clear of the door's wall.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "FieldedKinds.h"
#include "GameStatics.h"
#include "SceneContent.h"
#include "combat/FighterAI.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/BossDoor.h"
#include "dungeon/BossDoorCl.h"
#include "dungeon/PoisonD.h"
#include "dungeon/StatsD.h"
#include "dungeon/WeaponD.h"
#include "dungeon/playerControllerD.h"
#include "dungeon/spawnerD.h"
#include "dungeon/spawnerDS.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/EngineTest.h"

using namespace zd;
using Json = nlohmann::json;

namespace {

Json read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

const Json* component(const Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const Json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// A creature's build, by which a standing creature is known as one of the templates' kinds.
std::string build(const Json& object) {
    const Json* stats = component(object, "StatsD");
    const Json* animator = component(object, "Animator");
    if (!stats || !animator) return "";
    return animator->value("controller", "") + " " + stats->value("heal", Json(0)).dump() + " " +
           stats->value("damage", Json(0)).dump() + " " + stats->value("defense", Json(0)).dump() + " " +
           stats->value("height", Json(0)).dump();
}

// The kind's AI component and its sight, with the template's own paths written as the standing creature's.
struct Kind {
    std::string name;
    Json brain, sight;
};

std::map<std::string, Kind> creatureKinds() {
    std::map<std::string, Kind> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZD_CONTENT_DIR) + "/templates")) {
        const Json t = read(entry.path());
        const Json& object = t["object"];
        const Json* stats = component(object, "StatsD");
        if (!stats || stats->value("Type", 0) == 2) continue;
        Kind k{object["name"], Json(), Json()};
        for (const Json& c : object["components"])
            if (std::string type = c["type"]; type.ends_with("DAI")) k.brain = c;
        for (const Json& child : object.value("children", Json::array()))
            if (child.value("name", "") == "Detection") k.sight = child;
        out[build(object)] = k;
    }
    return out;
}

Json renamed(const Json& j, const std::string& from, const std::string& to) {
    std::string text = j.dump();
    for (std::size_t at = 0; (at = text.find("\"" + from + "/", at)) != std::string::npos; at += to.size())
        text.replace(at + 1, from.size(), to);
    return Json::parse(text);
}

TEST(DungeonContent, EveryStandingCreatureCarriesItsKindsAIAndSight) {
    const auto kinds = creatureKinds();
    const std::vector<std::string> scenes = zd::testing::scenesWith("StatsD");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        const Json s = read(std::string(ZD_CONTENT_DIR) + "/scenes/" + scene + ".json");
        for (const Json& object : s["objects"]) {
            const Json* stats = component(object, "StatsD");
            if (!stats || stats->value("Type", 0) > 1) continue;  // the boss and the hero
            const std::string name = object["name"];
            SCOPED_TRACE(scene + "/" + name);
            const auto kind = kinds.find(build(object));
            ASSERT_NE(kind, kinds.end()) << "a creature of no template's build: " << build(object);
            const Json* brain = component(object, kind->second.brain["type"]);
            ASSERT_TRUE(brain) << "no " << kind->second.brain["type"];
            EXPECT_EQ(*brain, renamed(kind->second.brain, kind->second.name, name));
            const Json* sight = nullptr;
            if (object.contains("children"))
                for (const Json& child : object["children"])
                    if (child.value("name", "") == "Detection") sight = &child;
            ASSERT_TRUE(sight) << "no sight";
            EXPECT_EQ(*sight, kind->second.sight);
        }
    }
}

// The scenes as they load, before any creature moves.
class DungeonContentScenes : public zd::testing::EngineTest, public ::testing::WithParamInterface<std::string> {
protected:
    DungeonContentScenes() { zd::testing::resetGameStatics(); }
    ~DungeonContentScenes() override { zd::testing::resetGameStatics(); }

    AdministratorDungeon& load(const std::string& scene) {
        t.engine().loadScene(scene);
        t.step();
        return *AdministratorDungeon::admin;
    }
    // A creature of a template far from everything, its post where it stands, as a spawner hands it on.
    GameObject& make(const std::string& name) {
        GameObject* go = Instantiate(*t.engine().assets().get<Template>(name), {30, 0, -55}, Quaternion::identity());
        auto* stats = go->GetComponent<StatsD>();
        stats->number = stats->view = go->transform();
        return *go;
    }
};

// The sword's box, as the hero faces ahead at his start, reaches this far in front of him.
float swordReach(const GameObject& hero) {
    const auto* sword = hero.GetComponentInChildren<WeaponD>(true);
    const auto* box = sword->gameObject()->GetComponent<BoxCollider>();
    const Vector3 front = sword->transform()->TransformPoint(box->center + Vector3{0, 0, box->size.z / 2});
    return front.z - hero.transform()->position().z;
}

// A creature stops at its AI's stop distance from the hero and its body begins its radius nearer: every kind
// that stops within the hero's target pick must be reached there.
TEST_P(DungeonContentScenes, TheHerosSwordReachesEveryKindWhereItStops) {
    {
        AdministratorDungeon& a = load(GetParam());
        const float reach = swordReach(*a.Player);
        const float pick = a.Player->GetComponent<playerControllerD>()->maxDistance;
        std::vector<GameObject*> creatures;
        for (auto& go : Engine::current().objects())
            if (go->GetComponent<FighterAI>()) creatures.push_back(go.get());
        for (const std::string& name : zd::testing::fieldedKinds()) creatures.push_back(&make(name));
        t.step();  // a beast's stop distance is built from its template as it starts
        int reached = 0;
        for (GameObject* creature : creatures) {
            SCOPED_TRACE(creature->name);
            auto* ai = creature->GetComponent<FighterAI>();
            ASSERT_TRUE(ai);
            const float stop = ai->style().stopDistance;
            if (stop > pick) continue;  // it keeps its distance; the hero walks up to it
            const float radius = creature->GetComponent<CapsuleCollider>()->radius;
            EXPECT_GE(reach, stop - radius);
            ++reached;
        }
        EXPECT_GT(reached, 0);
    }
}

TEST_P(DungeonContentScenes, TheHeroArrivesClearOfThePoolsAndEveryCreaturesSight) {
    {
        AdministratorDungeon& a = load(GetParam());
        const Vector3 start = a.Player->transform()->position();
        const float body = a.Player->GetComponent<CapsuleCollider>()->radius;
        auto sight = [](const GameObject& creature) {
            const Transform* eyes = creature.transform()->Find("Detection");
            return eyes ? eyes->gameObject()->GetComponent<SphereCollider>()->radius : 0.f;
        };
        for (auto& go : Engine::current().objects()) {
            SCOPED_TRACE(go->name);
            if (go->GetComponent<PoisonD>() && go->activeInHierarchy()) {
                const auto* pool = go->GetComponent<BoxCollider>();
                const Vector3 c = go->transform()->TransformPoint(pool->center);
                EXPECT_TRUE(std::abs(start.x - c.x) >= pool->size.x / 2 + body ||
                            std::abs(start.z - c.z) >= pool->size.z / 2 + body);
            }
            if (go->GetComponent<FighterAI>() && go->GetComponent<StatsD>()->type != StatsD::Type::boss) {
                EXPECT_GT(Vector3::Distance(go->transform()->position(), start), sight(*go) + body);
            }
        }
        // A spawner's creature stands where the spawner does: the widest sight of those it may create.
        float widest = 0;
        for (const std::string& name : zd::testing::fieldedKinds()) widest = std::max(widest, sight(make(name)));
        for (auto& go : Engine::current().objects())
            if (go->GetComponent<spawnerD>() || go->GetComponent<spawnerDS>()) {
                EXPECT_GT(Vector3::Distance(go->transform()->position(), start), widest + body) << go->name;
            }
    }
}

// The room's trigger fires when the hero's body touches it; by then his body must be clear of the door's
// wall, or the wall coming back pushes him out.
TEST_P(DungeonContentScenes, TheBossRoomsTriggerLiesPastTheDoorsWall) {
    {
        AdministratorDungeon& a = load(GetParam());
        const float body = a.Player->GetComponent<CapsuleCollider>()->radius;
        for (auto& go : Engine::current().objects()) {
            auto* room = go->GetComponent<BossDoorCl>();
            if (!room) continue;
            const auto* sphere = room->entry.get();
            const auto* wall = room->bossDoor->wall->GetComponent<BoxCollider>();
            const Vector3 c = sphere->transform()->TransformPoint(sphere->center);
            const Vector3 w = wall->transform()->TransformPoint(wall->center);
            const Vector3 half = wall->size * 0.5f;
            const Vector3 outside{std::max(0.f, std::abs(c.x - w.x) - half.x), 0,
                                  std::max(0.f, std::abs(c.z - w.z) - half.z)};
            EXPECT_GE(outside.magnitude(), sphere->radius + 2 * body);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, DungeonContentScenes, ::testing::ValuesIn(zd::testing::scenesWith("StatsD")),
                         [](const auto& p) { return p.param; });

}  // namespace
