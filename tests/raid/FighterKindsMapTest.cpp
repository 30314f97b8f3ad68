// The first map's outpost as the game ships it: its archer shoots a hero who walks up, its giant swings
// through its clips' events; and every kind's template builds its fighter by the game's names.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/Arrow.h"
#include "combat/LimbBox.h"
#include "combat/Stats.h"
#include "combat/bowAI.h"
#include "combat/witchEnd.h"
#include "core/PlayerData.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// Loads the first map as shipped and watches its fighters, or ones built from their templates, act
// by their own AI and clips. A test puts the hero or a new fighter within reach, runs the frames
// and reads the outcome from the hero's life, the recorded sounds and the AI's own fields. Whoever
// is placed by hand also needs his post, Stats::number, set to fit, or his AI walks him away from
// the spot. The scene must be loaded and stepped first, since the hero is reached through its
// controller.
class FighterKindsMap : public EngineTest {
protected:
    FighterKindsMap() { zd::testing::resetGameStatics(); }
    ~FighterKindsMap() override { zd::testing::resetGameStatics(); }

    GameObject* object(const std::string& name) {
        // Gives the first object with exactly this name in the engine's order, or null when there
        // is none.
        for (auto& go : t.engine().objects())
            if (go->name == name) return go.get();
        return nullptr;
    }
    // Holds one name for each time the clip was played, so a fighter who swung twice is listed
    // twice.
    std::vector<std::string> played(const std::string& clip) const {
        std::vector<std::string> out;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.clip == clip) out.push_back(e.object);
        return out;
    }
};

TEST_F(FighterKindsMap, EachKindsTemplateBuildsItsFighter) {
    t.engine().loadScene("Amap0");
    t.step(2);
    for (const char* name : {"Archer1", "Beast1", "Giant1", "Butcher1"}) {
        SCOPED_TRACE(name);
        GameObject* go =
            Instantiate(*t.engine().assets().get<Template>(name), Vector3{60, 0, 60}, Quaternion::identity());
        // The fighter's post is its own transform, so it is at its post wherever it stands.
        go->GetComponent<Stats>()->number = go->transform();
        t.step();
        // One lookup serves all four kinds; each block below then runs for the kind that has that
        // component.
        auto* ai = go->GetComponent<FighterAI>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->slash->name, "FighterSlash");
        if (auto* bow = go->GetComponent<bowAI>()) {
            EXPECT_NE(bow->animatorBow.get(), nullptr);
            EXPECT_FALSE(bow->arrowBow->activeSelf());
            EXPECT_EQ(bow->arrows->name, "Arrow");
        }
        if (auto* giant = go->GetComponent<GiantAI>()) {
            EXPECT_FALSE(giant->obsacle->enabled());
            // The limbs are found by child name and must point back to this very fighter, not to
            // another one.
            EXPECT_EQ(go->transform()->Find("Weapon")->gameObject()->GetComponent<WeaponGiant>()->character.get(),
                      giant);
            EXPECT_EQ(go->transform()->Find("Foot")->gameObject()->GetComponent<WeapFoot>()->stats.get(),
                      go->GetComponent<Stats>());
        }
        if (auto* butcher = go->GetComponent<butcherAI>()) {
            EXPECT_NE(butcher->obsacle.get(), nullptr);
        }
        if (go->GetComponent<AnimalAI>()) {
            EXPECT_NE(go->transform()->Find("Paw")->gameObject()->GetComponent<WeaponBear>(), nullptr);
        }
        // The next kind is built on the same spot, so this one is cleared away first.
        Destroy(go);
    }
    GameObject* witch =
        Instantiate(*t.engine().assets().get<Template>("WitchEnd"), Vector3{-60, 0, 60}, Quaternion::identity());
    t.step();
    auto* w = witch->GetComponent<witchEnd>();
    EXPECT_NE(w->animatorW.get(), nullptr);
    EXPECT_NE(w->animatorB.get(), nullptr);
    // The animators are there after one step, but the fire gets five seconds to appear.
    t.run(5);
    EXPECT_NE(w->FireStats.get(), nullptr);
    // Read last, so it covers the four fighters above as well as the witch.
    EXPECT_THAT(t.faults(), ::testing::IsEmpty());
}

TEST_F(FighterKindsMap, TheOutpostsArcherShootsAHeroWhoWalksUp) {
    // Set before the scene loads; the slash check at the end rests on recorded sounds.
    PlayerData::SetBool("sound", true);
    t.engine().loadScene("Amap0");
    t.step(2);
    AdministratorRansak* admin = AdministratorRansak::admin;
    Stats* hero = admin->PlayerB->GetComponent<Stats>();
    auto* archer = object("Archer1")->GetComponent<bowAI>();
    ASSERT_NE(archer, nullptr);
    ASSERT_NE(object("Giant1")->GetComponent<GiantAI>(), nullptr);
    t.run(3);
    EXPECT_EQ(archer->ArrowStats.get(), nullptr);  // nobody within its sight at the start

    // Taken after the quiet three seconds, so only what happens once he has walked up counts as a
    // loss.
    const float life = hero->heal;
    // Nine units from the archer: near enough to be shot at, yet well out of arm's reach.
    const Vector3 walkedUp = archer->transform()->position() + Vector3{0, 0, -9};
    admin->PlayerB->transform()->setPosition(walkedUp);
    hero->number->setPosition(walkedUp);  // his post with him, so his AI keeps him there
    t.run(6);
    // A lost life alone would not tell who took it, so the archer's own arrow and its slash sound
    // are checked too.
    EXPECT_NE(archer->ArrowStats.get(), nullptr);
    EXPECT_LT(hero->heal, life);
    EXPECT_THAT(played("FighterSlash"), ::testing::Contains("Archer1"));
}

TEST_F(FighterKindsMap, TheGiantsClipsOpenAndCloseItsWindows) {
    PlayerData::SetBool("sound", true);
    t.engine().loadScene("Amap0");
    t.step(2);
    auto* giant = object("Giant1")->GetComponent<GiantAI>();
    Stats* hero = AdministratorRansak::admin->PlayerB->GetComponent<Stats>();
    // Life enough to outlast eight seconds of blows; with regeneration off below, a wound cannot
    // heal before it is read.
    hero->heal = hero->healMax = 100000;
    hero->regLife = 0;
    const Vector3 before = giant->transform()->position() + Vector3{0, 0, -1.5f};
    AdministratorRansak::admin->PlayerB->transform()->setPosition(before);
    hero->number->setPosition(before);  // his post with him: the map's start lies far from the outpost
    bool opened = false;
    const float life = hero->heal;
    // 480 frames, eight seconds at 60 a second. The windows open and close within a swing, so they
    // are looked at every frame; one look at the end could fall between two blows.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        t.step();
        opened = opened || giant->attackW || giant->attackK;
    }
    EXPECT_TRUE(opened);
    EXPECT_LT(hero->heal, life);
    EXPECT_THAT(played("FighterSlash"), ::testing::Contains("Giant1"));
}

TEST_F(FighterKindsMap, ABeastsPawWoundsTheHeroWhereTheBeastStopsForHim) {
    t.engine().loadScene("Amap0");
    t.step(2);
    Stats* hero = AdministratorRansak::admin->PlayerB->GetComponent<Stats>();
    hero->heal = hero->healMax = 100000;
    hero->regLife = 0;
    const Vector3 stand = hero->transform()->position();
    hero->number->setPosition(stand);  // his post with him, so his AI keeps him there
    // The beast starts four units from the hero and faces him, so it has to close in before it can
    // strike.
    GameObject* beast = Instantiate(*t.engine().assets().get<Template>("Beast1"), stand + Vector3{0, 0, 4},
                                    Quaternion::LookRotation({0, 0, -1}));
    // The post is a separate object that stays where the beast began; the beast's own transform
    // would move along with it.
    GameObject* post = t.create("BeastPost");
    post->transform()->setPosition(stand + Vector3{0, 0, 4});
    Stats* stats = beast->GetComponent<Stats>();
    stats->number = post->transform();
    stats->view = post->transform();
    auto* ai = beast->GetComponent<AnimalAI>();
    bool pawed = false;
    float apart = 0;
    // Ends with the frame of the first hit, so the distance kept in `apart` is the one at which
    // the paw landed; without a hit it gives up after ten seconds.
    for (int frame = 0; frame < 60 * 10 && !pawed; ++frame) {
        t.step();
        for (const Ref<Transform>& h : ai->hits) pawed = pawed || h.get() == hero->transform();
        apart = (beast->transform()->position() - hero->transform()->position()).magnitude();
    }
    EXPECT_TRUE(pawed);
    EXPECT_GT(apart, 1.5f);  // it wounds him from where it stopped, not from closer
}

}  // namespace
