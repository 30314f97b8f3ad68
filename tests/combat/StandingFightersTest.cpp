// Every fighter a shipped scene places itself (an object with `Stats`, or a dungeon's `StatsD`) carries its AI
// and its sight: without the AI it stands still whatever comes, without the detection trigger on the layer the
// fighters' templates give it no foe ever wakes it. The hero, the player's own, is left out: his controls are
// his AI. The city's display fighters and the menu's figures, which stand still by design, carry no `Stats`.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "NewGameSave.h"
#include "SceneContent.h"
#include "StandingFighters.h"
#include "combat/FighterAI.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "dungeon/StatsD.h"
#include "dungeon/playerControllerD.h"
#include "platform/Collider.h"
#include "platform/Content.h"
#include "platform/GameObject.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

class StandingFighters : public EngineTest {
protected:
    StandingFighters() { zd::testing::resetGameStatics(); }
    ~StandingFighters() override { zd::testing::resetGameStatics(); }

    void load(const std::string& scene) { zd::testing::loadOnNewGame(t, scene); }

    template <class StatsT = Stats>
    int sightLayer() {
        const std::set<int> layers =
            zd::testing::templatesSightLayers<StatsT>(t, zd::testing::contentNames("templates"));
        EXPECT_EQ(layers.size(), 1u) << "the fighters' templates disagree on their sight layer";
        return layers.empty() ? -1 : *layers.begin();
    }

    std::vector<std::string> lacking(int layer) {
        return zd::testing::standingFightersLacking<Stats, playerController>(t, layer);
    }
    std::vector<std::string> creaturesLacking(int layer) {
        return zd::testing::standingFightersLacking<StatsD, playerControllerD>(t, layer);
    }

    GameObject* standing(const std::string& name) {
        for (const auto& go : t.engine().objects())
            if (go->name == name && go->GetComponent<Stats>()) return go.get();
        return nullptr;
    }
};

TEST_F(StandingFighters, EveryFighterAShippedScenePlacesHasItsAIAndItsSight) {
    const int layer = sightLayer();
    const int creatureLayer = sightLayer<StatsD>();
    int fighters = 0, creatures = 0;
    for (const std::string& scene : zd::testing::contentNames("scenes")) {
        SCOPED_TRACE(scene);
        load(scene);
        for (const auto& go : t.engine().objects()) {
            if (go->GetComponent<Stats>() && !go->GetComponent<playerController>()) ++fighters;
            if (go->GetComponent<StatsD>() && !go->GetComponent<playerControllerD>()) ++creatures;
        }
        EXPECT_THAT(lacking(layer), ::testing::IsEmpty());
        EXPECT_THAT(creaturesLacking(creatureLayer), ::testing::IsEmpty());
    }
    EXPECT_GE(fighters, 13);  // an archer and a giant on each raid map, the duel's champion
    EXPECT_GE(creatures, 8);  // the creatures standing in both dungeons
}

TEST_F(StandingFighters, AStandingKnightWithoutItsAIOrAGiantWithoutItsSightIsFound) {
    const int layer = sightLayer();
    load("Amap0");
    GameObject* knight =
        t.engine().instantiate(*t.engine().assets().get<Template>("Knight1a"), Vector3{}, Quaternion::identity());
    knight->name = "Knight";
    knight->SetActive(false);  // asleep until its AI is gone, which a frame takes
    GameObject* giant = standing("Giant1");
    ASSERT_TRUE(giant);
    t.engine().destroy(knight->GetComponent<FighterAI>());
    for (Transform* child : giant->transform()->children()) child->gameObject()->layer = 0;
    t.step();
    EXPECT_THAT(lacking(layer), ::testing::UnorderedElementsAre("Knight (no AI)", "Giant1 (no sight)"));
    t.run(1);  // the map's troops finish loading: a load the engine drops unfinished keeps its roster's hold
}

}  // namespace
