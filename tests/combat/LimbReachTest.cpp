// The beasts', giants' and butchers' weapon boxes against every foe they can meet. Such a fighter deals its
// blows only through the box its clips open, so the box must reach a foe standing where the fighter stops for
// it: its stop distance for a fighter, its distance for the hero, less the foe's body radius straight ahead.
// The distances come from the fighters' AI, the radii from the templates and the raid hero, the boxes from the
// templates: a new foe, a longer stop or a shorter box breaks the rule here. The giant's foot is left out: it
// stamps on what comes under it, and its weapon carries its reach.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "NewGameSave.h"
#include "SceneContent.h"
#include "combat/LimbAI.h"
#include "combat/LimbBox.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "platform/Collider.h"
#include "platform/Content.h"
#include "platform/GameObject.h"
#include "platform/Shapes.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// A box that carries a limb fighter's blows.
bool weaponBox(const GameObject& go) {
    return go.GetComponent<WeaponBear>() || go.GetComponent<WeaponGiant>() || go.GetComponent<WeaponButcher>();
}

class LimbReach : public EngineTest {
protected:
    LimbReach() { zd::testing::resetGameStatics(); }
    ~LimbReach() override { zd::testing::resetGameStatics(); }

    // The raid hero's body, from the scene that places him, and every fighter template, none of them awake.
    void build() {
        zd::testing::loadOnNewGame(t, "Amap0");
        for (const auto& go : t.engine().objects())
            if (go->GetComponent<playerController>()) hero = go.get();
        holder = t.create("Fighters");
        holder->SetActive(false);
        for (const std::string& name : zd::testing::contentNames("templates")) {
            GameObject* go = t.engine().instantiate(*t.engine().assets().get<Template>(name), Vector3{},
                                                    Quaternion::identity(), holder->transform());
            if (go->GetComponent<Stats>() && go->GetComponent<CapsuleCollider>()) fighters.push_back(go);
        }
    }

    // "Beast1's Paw misses Hero at 1.8 (radius 0.4)" for every foe a weapon box misses where its owner stops.
    std::vector<std::string> misses() {
        std::vector<std::string> out;
        weighed = 0;
        for (GameObject* limb : fighters) {
            const LimbAI* ai = limb->GetComponent<LimbAI>();
            if (!ai) continue;
            const std::string foes = limb->GetComponent<Stats>()->Foes;
            std::vector<std::pair<GameObject*, float>> met;
            for (GameObject* f : fighters)
                if (f->tag == foes) met.push_back({f, ai->style().stopDistance});
            if (hero && hero->tag == foes) met.push_back({hero, ai->style().heroStopDistance});
            for (const Transform* child : limb->transform()->children()) {
                const GameObject& box = *child->gameObject();
                if (!weaponBox(box)) continue;
                ++weighed;
                const ColliderShape reach = box.GetComponent<Collider>()->worldShape();
                for (const auto& [foe, stop] : met) {
                    Transform* body = foe->transform();
                    const Vector3 was = body->position();
                    const Quaternion turned = body->rotation();
                    body->setPosition(limb->transform()->position() + limb->transform()->forward() * stop);
                    body->setRotation(Quaternion::LookRotation(-limb->transform()->forward()));
                    const ColliderShape shape = foe->GetComponent<CapsuleCollider>()->worldShape();
                    body->setPosition(was);
                    body->setRotation(turned);
                    if (!contact(reach, shape))
                        out.push_back(limb->name + "'s " + box.name + " misses " + foe->name + " at " +
                                      std::to_string(stop).substr(0, 3) + " (radius " +
                                      std::to_string(shape.radius).substr(0, 3) + ")");
                }
            }
        }
        return out;
    }

    GameObject* named(const std::string& name) {
        for (GameObject* f : fighters)
            if (f->name == name) return f;
        return nullptr;
    }

    GameObject* hero = nullptr;
    GameObject* holder = nullptr;
    std::vector<GameObject*> fighters;
    int weighed = 0;
};

TEST_F(LimbReach, EveryBeastGiantAndButcherReachesEachFoeWhereItStopsForIt) {
    build();
    ASSERT_TRUE(hero);
    EXPECT_THAT(misses(), ::testing::IsEmpty());
    EXPECT_GE(weighed, 6);  // the beast and its boss, the bear, the giant, the butcher and its boss
}

TEST_F(LimbReach, AShortenedPawMissesTheHeroItStopsFarthestFrom) {
    build();
    GameObject* beast = named("Beast1");
    ASSERT_TRUE(beast);
    BoxCollider* paw = beast->transform()->Find("Paw")->gameObject()->GetComponent<BoxCollider>();
    paw->size.z *= 0.5f;
    EXPECT_THAT(misses(), ::testing::Contains(::testing::StartsWith("Beast1's Paw misses Hero at 1.8")));
}

}  // namespace
