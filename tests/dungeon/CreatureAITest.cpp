// The dungeon's creatures on the fighter machine: where each stops and how far it still strikes, the hero
// included; the mutant's and the beast's single combos; the archer and the fire caster choosing by distance
// and standing still while they shoot; the fireball's borrowed blow; the whole-second cool-downs.
#include <cmath>
#include <functional>
#include <set>

#include "DungeonFixture.h"
#include "combat/Arrow.h"
#include "dungeon/ArrowD.h"
#include "dungeon/FighterDAI.h"
#include "dungeon/FireBallD.h"
#include "dungeon/FireDAI.h"
#include "dungeon/bowDAI.h"
#include "platform/Animator.h"
#include "platform/NavMeshAgent.h"

using namespace zd;
using zd::testing::DungeonTest;

namespace {

class CreatureAITest : public DungeonTest {
public:
    // A creature at `at` with its post there, and its AI as its template sets it up; it starts at the next
    // frame.
    template <class AI>
    AI& creature(const std::string& name, Vector3 at = {}) {
        StatsD& s = fighter(name, StatsD::Type::normal, "TeamA", at);
        s.number = t.create(name + "Post")->transform();
        s.number->setPosition(at);
        s.view = s.number;
        AI* ai = s.gameObject()->template AddComponent<AI>();
        equip(*ai);
        return *ai;
    }

protected:
    void equip(FighterAI& ai) {
        ai.slash = asset<AudioClip>("Swing");
        ai.volume = 2;
    }
    void equip(AnimalDAI& ai) {
        equip(static_cast<FighterAI&>(ai));
        ai.time1 = 0.5f;
        ai.time2 = 0.3f;
        ai.time3 = 0.6f;
        ai.enemyDistance = 1.6f;
    }
    void equip(bowDAI& ai) {
        equip(static_cast<FighterAI&>(ai));
        GameObject* bow = t.create(ai.gameObject()->name + "Bow", ai.transform());
        bow->transform()->localPosition = {0, 1.3f, 0.4f};
        bow->AddComponent<Animator>();
        ai.bow = bow->transform();
        ai.arrowBow = t.create("ArrowBow", bow->transform());
        ai.arrowBow->SetActive(false);
        ai.arrows = asset<Template>("ArrowD");
    }
    void equip(FireDAI& ai) {
        ai.slash = {asset<AudioClip>("Throw"), asset<AudioClip>("Swing")};
        ai.volume = {3, 4};
        ai.fireBallHand = t.create(ai.gameObject()->name + "Hand", ai.transform());
        ai.fireBallHand->transform()->localPosition = {0.4f, 1.6f, 0.3f};
        ai.fireBallHand->SetActive(false);
        ai.fireBall = asset<Template>("FireBallD");
    }

    static StatsD& stats(FighterAI& ai) { return *ai.gameObject()->GetComponent<StatsD>(); }

    // The hero stands `d` ahead of the creatures' line, with life for as long as the test needs.
    void heroAt(float d, float life = 2000) {
        hero->transform()->setPosition({0, 0, d});
        hero->heal = life;
        hero->healMax = life;
    }

    // Points the creature at a foe, as a provoking blow does; it takes him on at its next tick.
    static void provoke(FighterAI& ai, Transform* foe) {
        StatsD& s = stats(ai);
        s.target = foe;
        s.state = Fighter::State::Combat;
    }

    // The share of a blow that the victim's defence lets through.
    static float through(const StatsD& victim) { return 1 - (1 - std::exp(victim.defense / -40)) * 0.8f; }
};

struct Member {
    const char* name;
    std::function<FighterAI&(CreatureAITest&)> make;
    float stop, reach;  // where it stops, and how far it still strikes at the combo choice
};

template <class AI>
Member member(const char* name, float stop, float reach) {
    return {name, [](CreatureAITest& test) -> FighterAI& { return test.creature<AI>("Creature"); }, stop, reach};
}

TEST_F(CreatureAITest, EachMemberStopsAtOneDistanceForEveryFoeAndStrikesWithinItsReach) {
    const Member members[] = {
        member<OneHandDAI>("OneHandDAI", 1.8f, 2.3f),
        member<ShildDAI>("ShildDAI", 2, 2.5f),
        member<TwoHandsDAI>("TwoHandsDAI", 1.8f, 2.3f),
        member<heavyWeaponDAI>("heavyWeaponDAI", 1.5f, 2.0f),
        member<MutantDAI>("MutantDAI", 2, 2.5f),
        member<AnimalDAI>("AnimalDAI", 1.6f, 2.6f),
        member<bowDAI>("bowDAI", 10, 10.5f),
        member<FireDAI>("FireDAI", 10, 10.5f),
    };
    scene();
    heroAt(0);
    for (const Member& m : members) {
        for (const bool heroTarget : {true, false}) {
            for (const float beyond : {-0.02f, 0.02f}) {
                SCOPED_TRACE(std::string(m.name) + (heroTarget ? " at the hero" : " at a creature") +
                             (beyond > 0 ? ", beyond reach" : ", within reach"));
                FighterAI& ai = m.make(*this);
                StatsD& foe = heroTarget ? *hero : fighter("Foe", StatsD::Type::normal, "TeamB");
                foe.transform()->setPosition({0, 0, m.stop});
                t.step();
                ai.cooldown = 1;
                provoke(ai, foe.transform());
                t.run(0.15);
                ASSERT_EQ(stats(ai).state, Fighter::State::Attack);
                EXPECT_FLOAT_EQ(ai.agent->stoppingDistance, m.stop);
                // During the cool-down the foe steps back to just within, or just beyond, the reach.
                foe.transform()->setPosition({0, 0, m.reach + beyond});
                t.run(1);
                const bool swings = ai.animator->GetBool("Attack1") || ai.animator->GetBool("Attack2");
                EXPECT_EQ(stats(ai).state, beyond > 0 ? Fighter::State::Combat : Fighter::State::Attack);
                EXPECT_EQ(swings, beyond < 0);
                Destroy(ai.gameObject());
                if (!heroTarget) Destroy(foe.gameObject());
                t.step();
            }
        }
    }
}

TEST_F(CreatureAITest, TheMutantOnlySwingsItsSecondComboAndTheBeastOnlyBitesOnItsTemplatesTimes) {
    scene();
    heroAt(1);
    MutantDAI& mutant = creature<MutantDAI>("Mutant", {-0.5f, 0, 0});
    AnimalDAI& beast = creature<AnimalDAI>("Beast", {20.5f, 0, 0});
    StatsD& prey = fighter("Prey", StatsD::Type::normal, "TeamB", {20, 0, 1});
    t.step();
    prey.heal = prey.healMax = 1e6f;
    provoke(mutant, hero->transform());
    provoke(beast, prey.transform());
    int swings = 0, bites = 0;
    bool swinging = false, biting = false;
    double bitAt = 0;
    float preyLife = prey.heal;
    std::vector<double> biteToHit;
    for (int frame = 0; frame < 1200; ++frame) {
        t.step();
        ASSERT_FALSE(mutant.animator->GetBool("Attack1"));
        ASSERT_FALSE(beast.animator->GetBool("Attack2"));
        if (mutant.animator->GetBool("Attack2") && !swinging) {
            ++swings;
            EXPECT_EQ(mutant.random, 2);  // its draw, over the second combo alone
        }
        swinging = mutant.animator->GetBool("Attack2");
        if (beast.animator->GetBool("Attack1") && !biting) {
            ++bites;
            bitAt = Time::time;
        }
        biting = beast.animator->GetBool("Attack1");
        if (prey.heal < preyLife) biteToHit.push_back(Time::time - bitAt);
        preyLife = prey.heal;
    }
    EXPECT_GE(swings, 4);
    EXPECT_LT(hero->heal, hero->healMax);
    EXPECT_GE(bites, 4);
    EXPECT_GE(biteToHit.size() + 1, std::size_t(bites));  // the last may still be winding up
    // The wind-up and the wait after the slash, both the template's.
    for (double d : biteToHit) EXPECT_NEAR(d, 0.5 + 0.3, 0.05);
    EXPECT_THAT(sounds(), ::testing::Contains("Swing x2"));
}

TEST_F(CreatureAITest, ArcherAndCasterStrikeUpCloseAtTwoAndShootJustBeyondStandingStill) {
    scene();
    for (const bool caster : {false, true}) {
        for (const float d : {2.0f, 2.01f}) {
            SCOPED_TRACE(std::string(caster ? "FireDAI" : "bowDAI") + " at " + std::to_string(d));
            heroAt(d);
            FighterAI& ai = caster ? static_cast<FighterAI&>(creature<FireDAI>("Shooter"))
                                   : static_cast<FighterAI&>(creature<bowDAI>("Shooter"));
            t.step();
            ai.cooldown = 0;
            provoke(ai, hero->transform());
            ASSERT_TRUE(t.runUntil([&] { return stats(ai).state == Fighter::State::Attack; }, 1));
            const Vector3 stood = ai.transform()->position();
            const float life = hero->heal;
            const double started = Time::time;
            bool closeUp = false;
            t.runUntil(
                [&] {
                    EXPECT_FLOAT_EQ(ai.agent->speed, 0);
                    closeUp = closeUp || ai.animator->GetBool("Attack2");
                    return Time::time >= started + 1;
                },
                2);
            EXPECT_EQ(ai.transform()->position(), stood);
            Component* shot = caster ? static_cast<Component*>(static_cast<FireDAI&>(ai).fireBallD.get())
                                     : static_cast<Component*>(static_cast<bowDAI&>(ai).ArrowStats.get());
            if (d <= 2) {
                EXPECT_TRUE(closeUp);
                EXPECT_FALSE(shot);
                // Half the blow; the whole of it is kept.
                EXPECT_GT(ai.damage, 0);
                EXPECT_NEAR(life - hero->heal, ai.damage * 0.5f * through(*hero), 1e-3f);
            } else {
                EXPECT_FALSE(closeUp);
                ASSERT_TRUE(shot);
                EXPECT_TRUE(caster ? dynamic_cast<FireBallD*>(shot) != nullptr
                                   : dynamic_cast<ArrowD*>(shot) != nullptr);
                // Out of its reach it walks again, at the chase's speed.
                heroAt(14);
                ASSERT_TRUE(t.runUntil([&] { return stats(ai).state == Fighter::State::Combat; }, 5));
                t.run(0.15);
                EXPECT_FLOAT_EQ(ai.agent->speed, FighterAI::combatSpeed);
                EXPECT_NE(ai.transform()->position(), stood);
            }
            Destroy(ai.gameObject());
            t.step();
        }
    }
}

TEST_F(CreatureAITest, AFireballCarriesTheLastCloseBlowsWholeDamageAndNoneBeforeTheFirst) {
    scene();
    heroAt(5);
    FireDAI& ai = creature<FireDAI>("Caster");
    t.step();
    provoke(ai, hero->transform());
    ASSERT_TRUE(t.runUntil([&] { return bool(ai.fireBallD); }, 3));
    EXPECT_FLOAT_EQ(ai.fireBallD->damage, 0);
    EXPECT_EQ(ai.fireBallD->powers, ai.gameObject()->GetComponent<PowersD>()->powers);

    // The hero comes close before the next check: the caster strikes him.
    heroAt(1.5f);
    const float life = hero->heal;
    ASSERT_TRUE(t.runUntil([&] { return ai.damage > 0; }, 5));
    t.step();
    const float passed = (life - hero->heal) / through(*hero);
    EXPECT_GT(passed, 0);

    heroAt(5);
    Ref<FireBallD> first = ai.fireBallD;
    ASSERT_TRUE(t.runUntil([&] { return ai.fireBallD != first; }, 6));
    EXPECT_NEAR(ai.fireBallD->damage, 2 * passed, 1e-3f);
    const std::vector<std::string> heard = sounds();
    EXPECT_THAT(heard, ::testing::Contains("Throw x3"));
    EXPECT_THAT(heard, ::testing::Contains("Swing x4"));
}

TEST_F(CreatureAITest, CoolDownsComeInWholeSecondsAndNoneResumesAtTheNextFrame) {
    scene();
    heroAt(1);
    std::set<float> first;
    for (int i = 0; i < 12; ++i) {
        FighterAI& ai = creature<OneHandDAI>("Idle" + std::to_string(i), {float(i) * 3 + 30, 0, 0});
        t.step();
        first.insert(ai.cooldown);
    }
    EXPECT_EQ(first, (std::set<float>{0, 1}));

    OneHandDAI& melee = creature<OneHandDAI>("Melee", {-0.5f, 0, 0});
    bowDAI& archer = creature<bowDAI>("Archer", {0, 0, 8});
    t.step();
    provoke(melee, hero->transform());
    provoke(archer, hero->transform());
    std::set<float> afterBlows, afterShots;
    t.runUntil(
        [&] {
            afterBlows.insert(melee.cooldown);
            if (archer.ArrowStats) afterShots.insert(archer.cooldown);  // drawn after its first shot
            return false;
        },
        60);
    EXPECT_EQ(afterBlows, (std::set<float>{0, 1, 2}));
    EXPECT_EQ(afterShots, (std::set<float>{1, 2}));
    Destroy(melee.gameObject());
    Destroy(archer.gameObject());
    t.step();

    // With no wait between combos, the mutant's next check comes a frame after its tail.
    MutantDAI& mutant = creature<MutantDAI>("Mutant", {0.5f, 0, 0});
    t.step();
    provoke(mutant, hero->transform());
    double idleAt = -1;
    std::vector<double> gaps;
    bool swinging = false;
    t.runUntil(
        [&] {
            mutant.cooldown = 0;
            const bool up = mutant.animator->GetBool("Attack2");
            if (up && !swinging && idleAt >= 0) gaps.push_back(Time::time - idleAt);
            if (!up && swinging) idleAt = Time::time;
            swinging = up;
            return gaps.size() >= 3;
        },
        20);
    ASSERT_EQ(gaps.size(), 3u);
    for (double g : gaps) {
        EXPECT_GT(g, 1.3);
        EXPECT_LE(g, 1.3 + 2 * Time::deltaTime + 1e-6);
    }
}

}  // namespace
