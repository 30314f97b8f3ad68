// The dungeon's level objects: the bow trap's one shot, the boss room's volleys and poison waves, the poison
// pool's cuts, the two fogs, the section built at random and the delayed water.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "DungeonFixture.h"
#include "dungeon/ArrowD.h"
#include "dungeon/BowTrapD.h"
#include "dungeon/BowsBoss.h"
#include "dungeon/BuildD.h"
#include "dungeon/FogD1.h"
#include "dungeon/FogD2.h"
#include "dungeon/PoisonD.h"
#include "dungeon/PosionBoss.h"
#include "dungeon/Water.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"

using namespace zd;
using zd::testing::DungeonTest;

namespace {

// Notes the game time each time its object comes on.
class SwitchedOn : public Behaviour {
public:
    std::vector<double> times;
    void OnEnable() override { times.push_back(Time::time); }
};

class TrapsTest : public DungeonTest {
protected:
    void SetUp() override { scene(); }

    // The object is handed back switched off so that the caller can add and fill the component
    // under test first. The box reaches 2 units each way, so one at z 10 covers 8 to 12 and does
    // not meet one at z 20.
    GameObject* trigger(const std::string& name, Vector3 at) {
        GameObject* go = t.create(name);
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 3, 4};
        return go;
    }
    // Someone who is not the hero: a body with a tag, solid or a trigger.
    GameObject* body(const std::string& name, const std::string& tag, bool isTrigger, Vector3 at) {
        GameObject* go = t.create(name);
        go->tag = tag;
        go->transform()->setPosition(at);
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<CapsuleCollider>()->isTrigger = isTrigger;
        return go;
    }
    // Adding the component while the object is off keeps its list empty until the code under test
    // switches it on.
    GameObject* probe(const std::string& name) {
        GameObject* go = t.create(name);
        go->SetActive(false);
        go->AddComponent<SwitchedOn>();
        return go;
    }
    // The hero steps somewhere; the next physics step sees him there.
    void heroTo(Vector3 at) {
        hero->transform()->setPosition(at);
        t.step(2);
    }
    static const std::vector<double>& onTimes(GameObject* go) { return go->GetComponent<SwitchedOn>()->times; }
    static Color colour(const Ref<GameObject>& go) { return go->GetComponent<Renderer>()->material()->color; }
    GameObject* fogSurface(const std::string& name) {
        GameObject* go = t.create(name);
        go->AddComponent<MeshRenderer>();
        return go;
    }
    int heard(const std::string& clip) const {
        const std::vector<std::string> all = sounds();
        return int(std::count(all.begin(), all.end(), clip));
    }
};

TEST_F(TrapsTest, ABowTrapShootsOneArrowAtTheHeroPerEnableAndSwitchesItselfOff) {
    // Damage is 10 plus half the level rounded down: 3 gives 11, 9 gives 14 and 17 gives 18.
    const std::map<int, float> damage = {{1, 10}, {2, 11}, {3, 11}, {9, 14}, {10, 15}, {17, 18}};
    hero->transform()->setPosition({10, 0, 0});
    GameObject* go = t.create("BowTrap");
    go->SetActive(false);
    go->AddComponent<Animator>();
    go->AddComponent<AudioSource>();
    auto* trap = go->AddComponent<BowTrapD>();
    GameObject* bow = t.create("Bow", go->transform());
    bow->transform()->localPosition = {0, 1, 0.5f};
    bow->AddComponent<Animator>();
    trap->bow = bow->transform();
    // This is the arrow seen on the bow: it appears with the draw and goes when the flying one is
    // created from the template.
    trap->arrowBow = t.create("ArrowBow", bow->transform());
    trap->arrowBow->SetActive(false);
    trap->arrows = asset<Template>("ArrowD");
    trap->slash = asset<AudioClip>("Swing");
    trap->volume = 0.7f;
    auto& body = *go->GetComponent<Animator>();
    auto& bowBody = *bow->GetComponent<Animator>();
    for (const auto& [level, carried] : damage) {
        SCOPED_TRACE(level);
        Variables::levelDungeon = level;
        const int shots = heard("Swing x0.7");
        go->SetActive(true);
        EXPECT_NEAR(go->transform()->eulerAngles().y, 90, 1e-3);  // turned to the hero
        EXPECT_TRUE(body.GetBool("Attack1"));
        EXPECT_TRUE(trap->arrowBow->activeSelf());
        t.run(0.25);
        EXPECT_TRUE(bowBody.GetBool("Attack"));
        // The earlier arrow is kept because lastArrow may still give the one from the previous
        // round until the new shot; the shot falls between 0.25 s and 0.45 s after switching on.
        ArrowD* before = trap->lastArrow();
        t.run(0.2);
        ArrowD* arrow = trap->lastArrow();
        ASSERT_TRUE(arrow);
        ASSERT_NE(arrow, before);
        EXPECT_FLOAT_EQ(arrow->damage, carried);
        EXPECT_EQ(arrow->target.get(), hero->transform());
        EXPECT_EQ(arrow->origin.get(), go->transform());
        EXPECT_TRUE(arrow->archer);
        EXPECT_TRUE(arrow->powers.empty());
        EXPECT_FALSE(trap->arrowBow->activeSelf());
        EXPECT_FALSE(bowBody.GetBool("Attack"));
        EXPECT_FALSE(body.GetBool("Attack1"));
        EXPECT_EQ(heard("Swing x0.7"), shots + 1);
        t.run(1);
        // 1.45 s in, the trap shows its death pose but is still on; at 3.45 s it has switched
        // itself off. One enable therefore covers the whole sequence and gives one shot.
        EXPECT_TRUE(body.GetBool("Death"));
        EXPECT_TRUE(go->activeSelf());
        t.run(2);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_FALSE(body.GetBool("Death"));  // switching off returns the controller to its start
        t.run(1);
    }
    // With the sound off it shoots in silence.
    AdministratorDungeon::sound = false;
    const int shots = heard("Swing x0.7");
    go->SetActive(true);
    t.run(0.5);
    EXPECT_EQ(heard("Swing x0.7"), shots);
}

TEST_F(TrapsTest, TheVolleysComeFiveToTenSecondsAfterEachOtherUntilTheDungeonIsWon) {
    GameObject* boss = t.create("Bows");
    boss->SetActive(false);
    auto* bows = boss->AddComponent<BowsBoss>();
    std::vector<GameObject*> traps;
    for (int i = 0; i < 4; ++i) {
        traps.push_back(probe("Trap" + std::to_string(i)));
        bows->bowsTraps[std::size_t(i)] = traps.back();
    }
    boss->SetActive(true);
    const double start = Time::time;
    t.run(300);
    const std::vector<double>& volleys = onTimes(traps[0]);
    // The first volley comes within 10 s and the longest gap is 14 s, so 10 + 20 * 14 = 290 leaves
    // room for at least 21 volleys in 300 s.
    ASSERT_GE(volleys.size(), 20u);
    for (GameObject* trap : traps) EXPECT_EQ(onTimes(trap), volleys);
    std::set<int> gaps;
    EXPECT_GE(volleys[0] - start, 5 - 0.05);
    EXPECT_LE(volleys[0] - start, 10 + 0.05);
    for (std::size_t i = 1; i < volleys.size(); ++i) gaps.insert(int(std::lround(volleys[i] - volleys[i - 1])));
    // A gap is the 4 s a volley stays on plus a drawn wait of 5 to 10 whole seconds, giving 9 to
    // 14. Rounding removes the frame's share, and the equality asks that all six gaps occur.
    EXPECT_EQ(gaps, (std::set<int>{9, 10, 11, 12, 13, 14}));
    // Each volley is switched off 4 s after it came on.
    t.run(0.1);
    AdministratorDungeon::won = true;
    // volleys refers to the probe's own list, which can keep growing, so its size has to be copied
    // before time moves on.
    const std::size_t n = volleys.size();
    t.run(60);
    EXPECT_LE(onTimes(traps[0]).size(), n + 1);  // a wait already running may end in one last volley
    const std::size_t last = onTimes(traps[0]).size();
    t.run(60);
    EXPECT_EQ(onTimes(traps[0]).size(), last);
    for (GameObject* trap : traps) EXPECT_FALSE(trap->activeSelf());
}

TEST_F(TrapsTest, PoisonWavesSwitchOnEightDifferentPoolsAndPutThemBackAtTheEnd) {
    // With 8 pools a wave takes the whole list and leaves it empty, the tightest case; with 11 it
    // leaves 3.
    for (int pools : {8, 11}) {
        SCOPED_TRACE(pools);
        // The flag is static and still true from the round before, and the waves would not go on
        // while it is set.
        AdministratorDungeon::won = false;
        GameObject* boss = t.create("Poisons");
        boss->SetActive(false);
        auto* waves = boss->AddComponent<PosionBoss>();
        std::vector<GameObject*> all;
        for (int i = 0; i < pools; ++i) {
            all.push_back(probe("Pool" + std::to_string(i)));
            waves->poisons.push_back(all.back());
        }
        boss->SetActive(true);
        for (int wave = 0; wave < 6; ++wave) {
            auto until = [&] { return !waves->wave().empty(); };
            // The step limit keeps a sequence that does not start from hanging the test; the
            // assertion after it reports the failure.
            for (int i = 0; i < 800 && !until(); ++i) t.step();
            ASSERT_EQ(waves->wave().size(), 8u);
            // A set drops duplicates, so eight entries mean eight different pools are on, and the
            // loop below ties them to those the wave holds.
            std::set<GameObject*> on;
            for (GameObject* pool : all)
                if (pool->activeSelf()) on.insert(pool);
            EXPECT_EQ(on.size(), 8u);
            for (const auto& pool : waves->wave()) EXPECT_TRUE(on.count(pool.get()));
            // Pools in use are taken out of the list, which is what keeps one from being picked
            // twice within a wave; they must all be back within 4.6 s.
            EXPECT_EQ(waves->poisons.size(), std::size_t(pools - 8));
            t.run(4.6);
            EXPECT_TRUE(waves->wave().empty());
            EXPECT_EQ(waves->poisons.size(), std::size_t(pools));
            // The wave's pools are back at the end of the list.
            for (std::size_t i = std::size_t(pools - 8); i < waves->poisons.size(); ++i)
                EXPECT_FALSE(waves->poisons[i]->activeSelf());
        }
        AdministratorDungeon::won = true;
        t.run(8);
        t.run(30);
        EXPECT_TRUE(waves->wave().empty());
        Destroy(boss);
        t.step();
    }
}

TEST_F(TrapsTest, APoolCutsATenthOfTheHerosLifeAtThreeSecondsAndEveryEightWhileHeStays) {
    GameObject* go = trigger("Pool", {0, 0, 10});
    auto* pool = go->AddComponent<PoisonD>();
    pool->time = 3;
    pool->soundPoison = asset<AudioClip>("Hit");
    go->SetActive(true);
    t.step();
    hero->heal = 100;
    heroTo({0, 0, 10});
    ASSERT_EQ(pool->victim(), hero);
    const double entered = Time::time;
    std::vector<std::pair<double, float>> cuts;
    float life = hero->heal;
    while (Time::time - entered < 20) {
        t.step();
        if (hero->heal != life) cuts.emplace_back(Time::time - entered, life = hero->heal);
    }
    // Cuts at 3, 3 + 8 = 11 and 19 s fit into the 20 s window, and each takes a tenth of what is
    // left: 100, 90, 81, 72.9.
    ASSERT_EQ(cuts.size(), 3u);
    const double at[] = {3, 11, 19};
    const float left[] = {90, 81, 72.9f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(cuts[i].first, at[i], 0.05);
        EXPECT_NEAR(cuts[i].second, left[i], 1e-3);
    }
    EXPECT_EQ(heard("Hit x2"), 3);
    // Never a death: the cut only ever takes a tenth.
    while (Time::time - entered < 400) t.step(30);
    EXPECT_GT(hero->heal, 0);
    EXPECT_TRUE(hero->readyA);
}

TEST_F(TrapsTest, LeavingThePoolStopsItsChainAndItIgnoresCreaturesAndTriggers) {
    GameObject* go = trigger("Pool", {0, 0, 10});
    auto* pool = go->AddComponent<PoisonD>();
    pool->time = 3;
    go->SetActive(true);
    t.step();
    hero->heal = 100;
    heroTo({0, 0, 10});
    // Five seconds covers the cut at 3 s but not the one at 11 s; the 20 s after leaving would
    // have held those at 11 and 19.
    t.run(5);
    EXPECT_NEAR(hero->heal, 90, 1e-3);
    heroTo({0, 0, -10});
    EXPECT_FALSE(pool->victim());
    t.run(20);
    EXPECT_NEAR(hero->heal, 90, 1e-3);

    // The first is solid but a creature, the second is a trigger; both stand inside the pool, and
    // neither may become its victim.
    body("Creature", "TeamA", false, {0, 0, 10});
    body("Sight", "TeamB", true, {0, 0, 10});
    t.step(2);
    EXPECT_FALSE(pool->victim());
    // A pool switched off forgets its victim.
    heroTo({0, 0, 10});
    ASSERT_EQ(pool->victim(), hero);
    // The hero has not stepped out, so the pool has to clear its victim on being switched off
    // rather than on his leaving.
    go->SetActive(false);
    EXPECT_FALSE(pool->victim());
}

TEST_F(TrapsTest, TheFogsCloseBehindTheHeroAndLiftBeforeHimInTwoHundredFiftyFiveSteps) {
    GameObject* behind = trigger("Behind", {0, 0, 10});
    auto* fog1 = behind->AddComponent<FogD1>();
    fog1->fog = fogSurface("Fog");
    fog1->level = t.create("Entrance");
    behind->SetActive(true);
    GameObject* ahead = trigger("Ahead", {0, 0, 20});
    auto* fog2 = ahead->AddComponent<FogD2>();
    fog2->fog1 = fogSurface("FogA");
    fog2->fog2 = fogSurface("FogB");
    fog2->level1 = t.create("HallA");
    fog2->level2 = t.create("HallB");
    fog2->level1->SetActive(false);
    fog2->level2->SetActive(false);
    ahead->SetActive(true);
    t.step();

    // Others pass unseen.
    GameObject* other = body("Other", "TeamB", false, {0, 0, 10});
    t.step(2);
    other->transform()->setPosition({0, 0, 20});
    t.step(2);
    EXPECT_TRUE(fog1->level->activeSelf());
    EXPECT_FALSE(fog2->level1->activeSelf());
    Destroy(other);

    heroTo({0, 0, 10});
    EXPECT_EQ(colour(fog1->fog), Color::bytes(0, 0, 0, 255));
    EXPECT_FALSE(fog1->level->activeSelf());

    heroTo({0, 0, 20});
    EXPECT_TRUE(fog2->level1->activeSelf());
    EXPECT_TRUE(fog2->level2->activeSelf());
    // The fade moves in steps of 1/255, so alpha is turned back into a whole number; from 254, a
    // hundred frames lead to 154.
    const int a0 = int(std::lround(colour(fog2->fog1).a * 255));
    EXPECT_GE(a0, 253);  // opaque as he entered, a step or two ago
    t.step(100);         // one step a frame
    EXPECT_EQ(colour(fog2->fog1), Color::bytes(0, 0, 0, a0 - 100));
    EXPECT_EQ(colour(fog2->fog2), Color::bytes(0, 0, 0, a0 - 100));
    // A re-entry starts opaque again, with a fade of its own beside the first.
    heroTo({0, 0, 30});
    heroTo({0, 0, 20});
    // The first fade writes after the new one each frame until it has ended at 0; the new one, begun at
    // opaque, then shows where it has got to.
    t.step(200);
    // By now the first fade has had more than 300 frames and is over. The second has had about
    // 202, which puts it near 53.
    const int a1 = int(std::lround(colour(fog2->fog1).a * 255));
    EXPECT_GE(a1, 50);
    EXPECT_LE(a1, 55);
    t.step(100);
    EXPECT_EQ(colour(fog2->fog1), Color::bytes(0, 0, 0, 0));
    EXPECT_EQ(colour(fog2->fog2), Color::bytes(0, 0, 0, 0));
}

TEST_F(TrapsTest, ASectionShowsOneVariantOfEachPieceAndDropsItsCoverFourSecondsLater) {
    std::map<std::string, int> chosen;
    for (int round = 0; round < 24; ++round) {
        GameObject* go = t.create("Section");
        go->SetActive(false);
        auto* build = go->AddComponent<BuildD>();
        // Names such as A0 or C3 carry piece and variant, so chosen can gather them across rounds.
        // They start off, so whichever is on later was put on by the section.
        for (auto [variants, letter] : {std::pair{&build->PartA, 'A'}, {&build->PartB, 'B'}, {&build->PartC, 'C'}})
            for (std::size_t i = 0; i < variants->size(); ++i) {
                (*variants)[i] = t.create(std::string(1, letter) + std::to_string(i), go->transform());
                (*variants)[i]->SetActive(false);
            }
        build->partA = t.create("CoverA");
        build->partB = t.create("CoverB");
        build->partC = t.create("CoverC");
        go->SetActive(true);
        for (const BuildD::Variants* variants : {&build->PartA, &build->PartB, &build->PartC}) {
            int on = 0;
            for (const auto& v : *variants)
                if (v->activeSelf()) {
                    ++on;
                    ++chosen[v->name];
                }
            EXPECT_EQ(on, 1);
        }
        t.run(3.9);
        EXPECT_TRUE(build->partA->activeSelf());
        t.run(0.2);
        EXPECT_FALSE(build->partA->activeSelf());
        EXPECT_FALSE(build->partB->activeSelf());
        EXPECT_FALSE(build->partC->activeSelf());
        Destroy(go);
        // The covers are not children of the section and have to go one by one. They are reached
        // through build after the section itself was marked for destruction, so the step must come
        // last.
        for (auto* cover : {&build->partA, &build->partB, &build->partC}) Destroy(*cover);
        t.step();
    }
    // Three pieces with four variants make 12 names; in 24 rounds each variant has an expected six
    // turns, enough to come up at least once.
    EXPECT_EQ(chosen.size(), 12u);  // every variant comes up
}

TEST_F(TrapsTest, TheWaterComesOnASecondAfterEachEnable) {
    GameObject* go = t.create("Pond");
    go->SetActive(false);
    auto* water = go->AddComponent<Water>();
    water->water = t.create("Surface");
    water->water->SetActive(false);
    // The second round shows that the wait starts afresh on each enable and is not used up by the
    // first.
    for (int round = 0; round < 2; ++round) {
        go->SetActive(true);
        t.run(0.95);
        EXPECT_FALSE(water->water->activeSelf());
        t.run(0.1);
        EXPECT_TRUE(water->water->activeSelf());
        go->SetActive(false);
        // The surface is an object apart from the pond, so it does not go off with it and is reset
        // by hand.
        water->water->SetActive(false);
    }
}

}  // namespace
