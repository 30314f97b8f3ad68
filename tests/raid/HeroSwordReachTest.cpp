// The raid hero's sword box against the foes of every shipped scene that has him. The box is content; its
// size follows from the fighters' numbers: a foe that the target pick turns the hero to (its stop distance
// from the hero at most the pick's 2.3) stands at that stop distance, so the box must reach it there, that
// is reach the stop distance less the foe's body radius straight ahead. The largest such stop is 2.0 (the
// shield bearers, among them the duel's champion, the giant and the butcher) and every body's radius is 0.4:
// 1.6 at least. The box reaches 1.9, the pick's 2.3 less that radius, so whatever the pick chooses is
// within the sword, with 0.3 to spare at the stop of 2.0. The rule reads the stop distances from the
// fighters' AI and the radii from the templates, so a new foe or a shorter box breaks it here. It weighs
// every fighter a scene places or names, of either side: the duel fields the player's own kinds as foes.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "GameStatics.h"
#include "SceneContent.h"
#include "combat/FighterAI.h"
#include "combat/HeroControl.h"
#include "combat/Stats.h"
#include "combat/Weapon.h"
#include "core/PlayerData.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

const std::filesystem::path kContent = ZD_CONTENT_DIR;

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Every template a file names, and those its templates name, and so on.
void templatesNamed(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (name.empty() || name.find('/') != std::string::npos || out.count(name)) return;
        const std::filesystem::path file = kContent / "templates" / (name + ".json");
        if (!std::filesystem::exists(file)) return;
        out.insert(name);
        templatesNamed(readJson(file), out);
    } else if (j.is_array() || j.is_object()) {
        for (const auto& item : j) templatesNamed(item, out);
    }
}

struct Shortfall {
    std::string foe;
    float stop = 0;
    float radius = 0;
};

void PrintTo(const Shortfall& s, std::ostream* os) {
    *os << s.foe << " stops at " << s.stop << " with a body of radius " << s.radius;
}

class HeroSwordReach : public EngineTest {
protected:
    HeroSwordReach() { zd::testing::resetGameStatics(); }
    ~HeroSwordReach() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
    }

    void load(const std::string& scene) {
        PlayerData::SetInt("AarmySize", 6);
        t.engine().loadScene(scene);
        for (const auto& go : t.engine().objects())
            if (auto* w = go->GetComponent<Weapon>()) weapon = w;
        ASSERT_TRUE(weapon) << scene;
        box = weapon->gameObject()->GetComponent<BoxCollider>();
        ASSERT_TRUE(box) << scene;
        std::set<std::string> named;
        templatesNamed(readJson(kContent / "scenes" / (scene + ".json")), named);
        holder = t.create("Foes");
        holder->SetActive(false);  // nothing of the foes wakes: only their shapes are measured
        for (const std::string& name : named)
            t.engine().instantiate(*t.engine().assets().get<Template>(name), Vector3{}, Quaternion::identity(),
                                   holder->transform());
    }

    // The fighters the pick can turn the hero to that a swing misses when they stand at their stop
    // distance straight ahead of him; `weighed` counts those measured.
    std::vector<Shortfall> shortfalls() {
        const HeroControl& hero = *weapon->character;
        Transform* body = hero.character.get();
        std::vector<Shortfall> out;
        std::set<std::string> seen;
        weighed = 0;
        for (const auto& go : t.engine().objects()) {
            auto* ai = go->GetComponent<FighterAI>();
            auto* capsule = go->GetComponent<CapsuleCollider>();
            if (!ai || !capsule || capsule->isTrigger) continue;
            const float stop = ai->style().heroStopDistance;
            if (stop > hero.maxDistance) continue;  // never picked: it keeps its distance
            const std::string kind = go->name + " (" + ai->type().name + ")";
            if (!seen.insert(kind).second) continue;
            ++weighed;
            // A copy of its body's shape where it would stand.
            Transform* placed = go->transform();
            const Vector3 was = placed->position();
            const Quaternion turned = placed->rotation();
            placed->setPosition(body->position() + body->forward() * stop);
            placed->setRotation(Quaternion::LookRotation(-body->forward()));
            const ColliderShape shape = capsule->worldShape();
            placed->setPosition(was);
            placed->setRotation(turned);
            if (!contact(box->worldShape(), shape)) out.push_back({kind, stop, shape.radius});
        }
        return out;
    }

    Weapon* weapon = nullptr;
    BoxCollider* box = nullptr;
    int weighed = 0;
    GameObject* holder = nullptr;
};

TEST_F(HeroSwordReach, EveryShippedSceneFieldsOnlyFoesTheSwordReachesWhereTheyStop) {
    const std::vector<std::string> scenes = zd::testing::scenesWith("Weapon");
    EXPECT_THAT(scenes, ::testing::IsSupersetOf({"Amap0", "Amap5", "Duel", "tutorial0", "tutorial2"}));
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        weapon = nullptr;
        load(scene);
        if (!weapon) continue;
        EXPECT_THAT(shortfalls(), ::testing::IsEmpty());
        EXPECT_GT(weighed, 4);  // at least the four melee kinds of knights
    }
}

TEST_F(HeroSwordReach, TheBoxTheScenesOnceShippedIsCaught) {
    load("Duel");
    ASSERT_THAT(shortfalls(), ::testing::IsEmpty());
    // 1.2 deep at 0.7 in front: it reached 1.3, short of the champion's 2.0 less 0.4.
    weapon->transform()->localPosition = Vector3{0.3f, 1, 0.7f};
    box->size = Vector3{1.4f, 1.2f, 1.2f};
    const std::vector<Shortfall> missed = shortfalls();
    EXPECT_THAT(missed, ::testing::Contains(::testing::Field(&Shortfall::foe, "Champion (shildAI)")));
    EXPECT_THAT(missed, ::testing::Contains(::testing::Field(&Shortfall::stop, 1.8f)));
    // The heavy weapons stop at 1.5, within even that box.
    EXPECT_THAT(missed, ::testing::Not(::testing::Contains(::testing::Field(&Shortfall::stop, 1.5f))));
}

}  // namespace
