// The city's missions as every raid map carries them: the hero walks over the baked mesh from his start to
// each mission spot and to the gems trader close enough for his body to enter what pays there (the ore's
// trigger, the trader's), and the trader's price is within the gold the raid opens with at every army size a
// played game reaches (6 after the first lesson, 2 more a house, 24 with all nine).
#include <gmock/gmock.h>

#include <sstream>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidSave.h"
#include "SceneContent.h"
#include "core/PlayerData.h"
#include "platform/Collider.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Navigation.h"
#include "raid/AdministratorRansak.h"
#include "raid/gemsTrader.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

class MissionSpots : public EngineTest {
protected:
    MissionSpots() { zd::testing::resetGameStatics(); }
    ~MissionSpots() override { zd::testing::resetGameStatics(); }

    AdministratorRansak& load(const std::string& scene, int armySize) {
        zd::testing::resetGameStatics();
        zd::testing::firstMapSave("1,0,0,0,0,0,0");
        PlayerData::SetInt("AarmySize", armySize);
        PlayerData::SetString("AkorlansWarriors", std::to_string(armySize) + ",0,0,0,0,0,0");
        t.engine().loadScene(scene);
        t.step(2);
        return *AdministratorRansak::admin;
    }
};

// The trigger sphere on the root of a template, or none.
const SphereCollider* triggerOf(const BuiltObjects& built) {
    const auto* sphere = built.roots.at(0)->GetComponent<SphereCollider>();
    return sphere && sphere->isTrigger ? sphere : nullptr;
}

// Every mission spot and gems trader of the loaded map that the hero cannot bring his body into, as
// "<what>: <why>". At a spot he must enter the trigger of each mission object that has one.
std::vector<std::string> missionsOutOfReach(AssetStore& assets, const AdministratorRansak& a) {
    std::vector<std::string> faults;
    const Navigation* nav = Navigation::instance();
    if (!nav || !nav->hasMesh()) return {"the scene has no navigation mesh"};
    const Vector3 start = a.PlayerB->transform()->position();
    const float body = a.PlayerB->GetComponent<CapsuleCollider>()->radius;
    auto check = [&](const std::string& what, Vector3 at, float reach) {
        const Navigation::Walk w = nav->walk(start, at);
        const float gap = Vector3::Distance(w.end, at);
        std::ostringstream why;
        if (!w.reached)
            why << what << ": no way to it";
        else if (gap >= reach + body)
            why << what << ": the hero stops " << gap << " from it, his body " << body << " short of " << reach;
        if (!why.str().empty()) faults.push_back(why.str());
    };
    float reach = 0;  // a spot the hero only has to stand on, when no mission object has a trigger
    bool first = true;
    for (const AssetReference& object : a.missionObj) {
        if (object.empty()) continue;
        const BuiltObjects built = Content::buildTemplate(assets, *assets.get<Template>(object.name));
        if (const SphereCollider* trigger = triggerOf(built)) {
            const float r = trigger->radius * trigger->transform()->lossyScale().x;
            reach = first ? r : std::min(reach, r);
            first = false;
        }
    }
    for (const Ref<Transform>& spot : a.Missions)
        if (spot) check(spot->gameObject()->name, spot->position(), reach);
    for (const auto& go : Engine::current().objects())
        if (go->GetComponent<gemsTrader>()) {
            const auto* trigger = go->GetComponent<SphereCollider>();
            if (!trigger || !trigger->isTrigger)
                faults.push_back(go->name + ": no trigger to enter");
            else
                check(go->name, go->transform()->position(), trigger->radius * go->transform()->lossyScale().x);
        }
    return faults;
}

TEST_F(MissionSpots, EveryMapsMissionsAreWithinTheHerosReachAndTheTradersPriceWithinItsGold) {
    const std::vector<std::string> scenes = zd::testing::scenesWith("AdministratorRansak");
    EXPECT_THAT(scenes, ::testing::IsSupersetOf({"Amap0", "Amap5"}));
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        // The price and the opening gold both grow with the army, so its two ends hold every size between.
        for (const int armySize : {6, 24}) {
            SCOPED_TRACE(armySize);
            AdministratorRansak& a = load(scene, armySize);
            if (a.Missions.empty()) continue;  // a map the city sends no mission to
            EXPECT_LE(a.costGems, AdministratorRansak::gold);
            if (armySize == 6) {
                EXPECT_THAT(missionsOutOfReach(t.engine().assets(), a), ::testing::IsEmpty());
            }
        }
    }
}

TEST_F(MissionSpots, ASpotInsideACastleOrATraderOutOfTheWayFailsTheRule) {
    AdministratorRansak& a = load("Amap0", 6);
    ASSERT_THAT(missionsOutOfReach(t.engine().assets(), a), ::testing::IsEmpty());
    a.Missions.at(0)->setPosition(Engine::current().find("CastleNorth")->transform()->position());
    Engine::current().find("GemTrader")->transform()->setPosition({0, 0, 200});  // off the ground's edge
    EXPECT_THAT(missionsOutOfReach(t.engine().assets(), a),
                ::testing::UnorderedElementsAre(::testing::StartsWith("Mission1: "),
                                                ::testing::StartsWith("GemTrader: ")));
}

}  // namespace
