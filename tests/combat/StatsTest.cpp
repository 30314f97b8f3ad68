// A fighter's combat model: start-up by level, the defence curve, regeneration, the life bars, the two forms
// of a hit and the retaliation rule.
#include <algorithm>
#include <cmath>
#include <set>

#include "CombatFixture.h"
#include "combat/Blood.h"
#include "combat/playerController.h"

using namespace zd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zd::testing::CombatTest;

namespace {

// A typical test makes a fighter, adjusts its fields and steps the engine; that first step runs
// the start-up, which scales the base values by level and fills life and energy. Values set before
// the step are therefore base values, and a test that needs an exact life, defence or state sets
// it afterwards.
class StatsTest : public CombatTest {};

// ---- start-up ----

TEST_F(StatsTest, LevelFactorScalesEachKindOfFighter) {
    Warriors::playerLevel = 10;
    Warriors::knightsLevel = 10;
    // Troop levels are kept as strings and indexed from 0, so type 3 reads entry 2.
    Warriors::zidadozLevels[2] = "5";
    Inventory::itemsDamage = 20;
    Inventory::itemsDefense = 3;
    Inventory::itemsHeal = 50;
    Inventory::itemsEnergy = 4;
    Inventory::itemsRegLife = 1;
    Inventory::itemsRegEnergy = 2;

    struct Case {
        const char* who;
        Stats::Rank rank;
        int type;
        bool hero;
        int level;
        float damage, defense, heal, energy, regLife, regEnergy;
    };
    // Base values of every fighter: damage 10, defence 5, life 100, energy 10, both regenerations 1.
    const Case cases[] = {
        // The hero: damage, defence and life scaled and the items added; energy and regeneration only added.
        {"hero", Stats::Rank::player, 0, true, 10, 40, 13, 250, 14, 2, 3},
        // A knight: damage and life scaled, the level added to the defence.
        {"knight", Stats::Rank::soldier, 0, false, 10, 20, 15, 200, 10, 1, 1},
        {"boss", Stats::Rank::boss, 0, false, 10, 20, 15, 200, 10, 1, 1},
        // A korlan troop of type 3 at level "5": f = 1.5.
        {"troop", Stats::Rank::soldier, 3, false, 5, 15, 10, 150, 10, 1, 1},
        // A companion follows the hero's level (f = 2) but gets no items.
        {"companion", Stats::Rank::hero, 0, false, 10, 20, 15, 200, 10, 1, 1},
    };
    std::vector<Stats*> fighters;
    for (const Case& c : cases) {
        Stats& s = fighter(c.who, "TeamB");
        s.rank = c.rank;
        s.type = c.type;
        s.damage = 10;
        s.defense = 5;
        s.regLife = 1;
        s.regEnergy = 1;
        if (c.hero) admin->PlayerB = s.gameObject();
        fighters.push_back(&s);
    }
    t.step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Stats& s = *fighters[i];
        SCOPED_TRACE(c.who);
        EXPECT_EQ(s.level, c.level);
        // The level factor is f = 1 + level / 10. At level 10 the hero gets damage 10 * 2 + 20 =
        // 40, defence 5 * 2 + 3 = 13 and life 100 * 2 + 50 = 250, while the knight's defence is 5
        // + 10 = 15. The level 5 troop gets 10 * 1.5 = 15 damage and 5 + 5 = 10 defence.
        EXPECT_FLOAT_EQ(s.damage, c.damage);
        EXPECT_FLOAT_EQ(s.defense, c.defense);
        EXPECT_FLOAT_EQ(s.heal, c.heal);
        EXPECT_FLOAT_EQ(s.healMax, c.heal);
        EXPECT_FLOAT_EQ(s.energy, c.energy);
        EXPECT_FLOAT_EQ(s.energyMax, c.energy);
        EXPECT_FLOAT_EQ(s.regLife, c.regLife);
        EXPECT_FLOAT_EQ(s.regEnergy, c.regEnergy);
        EXPECT_TRUE(s.readyA);
        EXPECT_TRUE(s.readyD);
    }
    // The hero's base values go to the raid controller for the victory panel; its control is looked up.
    EXPECT_FLOAT_EQ(AdministratorRansak::playerHeal, 100);
    EXPECT_FLOAT_EQ(AdministratorRansak::playerEnergy, 10);
    // The hero's own attack is 40 and his defence 13 by now; 10 and 5 show that the values were
    // taken before scaling.
    EXPECT_FLOAT_EQ(AdministratorRansak::playerAttack, 10);
    EXPECT_FLOAT_EQ(AdministratorRansak::playerDefense, 5);
}

// f = 1 + 12 / 10 = 2.2, so 10 becomes 22 and 100 becomes 220. A level that is not a multiple of
// ten would reveal a whole-number division, which would give 1 + 1 = 2.
TEST_F(StatsTest, LevelTwelveGivesFactorTwoPointTwo) {
    Warriors::knightsLevel = 12;
    Stats& s = fighter("Knight");
    t.step();
    EXPECT_FLOAT_EQ(s.damage, 22);
    EXPECT_FLOAT_EQ(s.heal, 220);
}

TEST_F(StatsTest, PlagueHalvesTheLifeOfFightersStartingWhileItIsOn) {
    AdministratorRansak::powerPlague = true;
    Stats& s = fighter("Sick");
    t.step();
    EXPECT_FLOAT_EQ(s.heal, 50);
    // The maximum is halved too, so the fighter cannot regenerate or heal back to 100.
    EXPECT_FLOAT_EQ(s.healMax, 50);
    AdministratorRansak::powerPlague = false;
}

TEST_F(StatsTest, TroopLevelThatIsNotAWholeNumberFailsTheStartUp) {
    expectNoFaults = false;
    // `4x` begins with a valid digit, so a lenient parse would take it as level 4; the start-up
    // has to refuse the whole string.
    Warriors::zidadozLevels[0] = "4x";
    Stats& s = fighter("Troop");
    s.type = 1;
    t.step();
    ASSERT_EQ(t.faults().size(), 1u);
    EXPECT_THAT(t.faults()[0], ::testing::HasSubstr("Start"));
    // The start-up stopped before it set the maximum life, so the failed fighter is left with 0.
    EXPECT_EQ(s.healMax, 0);
}

// ---- the defence curve ----

TEST_F(StatsTest, DefenceCurveApproachesEightyPercent) {
    // The percentages fit 80 * (1 - e^(-defence / 40)): at 40 that is 80 * 0.632 = 50.57, and no
    // finite defence reaches 80.
    const struct {
        float defense;
        float percent;
    } cases[] = {{0, 0}, {10, 17.70f}, {20, 31.48f}, {40, 50.57f}, {80, 69.17f}};
    Stats& s = fighter("Victim");
    t.step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defense);
        s.defense = c.defense;
        // With a raw hit of 100, the damage let through is 100 minus the percentage, for example
        // 49.43 at defence 40. No attacker and no attack powers are given, so nothing from that
        // side bends the curve.
        const float d = s.defnsePowers(100, nullptr, {});
        EXPECT_NEAR(s.defensePercentage, c.percent, 0.005f);
        EXPECT_NEAR(d, 100 - c.percent, 0.005f);
    }
}

// ---- regeneration ----

TEST_F(StatsTest, RegenerationTicksEveryTwoSecondsUntilDeath) {
    std::vector<Stats*> wounded;
    // The first delay differs from fighter to fighter, so a group of ten is used to see it vary.
    for (int i = 0; i < 10; ++i) {
        Stats& s = fighter("Wounded" + std::to_string(i));
        s.regLife = 1;
        s.regEnergy = 2;
        wounded.push_back(&s);
    }
    t.step();
    const double started = Time::time;
    for (Stats* s : wounded) {
        // The start-up has just filled life and energy; the wounds come after it, or there would
        // be nothing to regenerate.
        s->heal = 50;
        s->energy = 5;
    }
    std::vector<std::vector<double>> ticks(wounded.size());
    std::vector<float> last(wounded.size(), 50);
    // Seven seconds hold exactly four ticks: the first comes by 0.9 s and the fourth 6 s later, by
    // 6.9 s, while a fifth could not come before 8 s.
    while (Time::time < started + 7) {
        t.step();
        for (std::size_t i = 0; i < wounded.size(); ++i)
            if (wounded[i]->heal != last[i]) {
                ticks[i].push_back(Time::time - started);
                last[i] = wounded[i]->heal;
            }
    }
    // The first tick comes d / 10 s after the start (d from 0 to 9; 0 means the next frame), then one every
    // 2 s: +1 % of the maximum life and a quarter of the energy regeneration each.
    std::set<long> firsts;
    for (std::size_t i = 0; i < wounded.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ticks[i].size(), 4u);
        const double tenths = ticks[i][0] * 10;
        // A delay of 0 fires on the next frame, at about 0.017 s, which is no multiple of a tenth
        // and so gets its own allowance.
        EXPECT_TRUE(std::fabs(tenths - std::round(tenths)) < 1e-6 || ticks[i][0] < 0.02) << ticks[i][0];
        EXPECT_LE(ticks[i][0], 0.9 + 1e-6);
        firsts.insert(std::lround(tenths));
        for (std::size_t k = 1; k < ticks[i].size(); ++k) EXPECT_NEAR(ticks[i][k] - ticks[i][k - 1], 2, 1e-6);
        // Four ticks of 1 % of 100 give 50 + 4 = 54; four quarters of the energy regeneration of 2
        // give 5 + 2 = 7.
        EXPECT_FLOAT_EQ(wounded[i]->heal, 54);
        EXPECT_FLOAT_EQ(wounded[i]->energy, 7);
    }
    EXPECT_GE(firsts.size(), 3u);

    // At full life and energy it keeps ticking without change; a dead fighter's loop ends at its next tick.
    Stats& s = *wounded[0];
    s.heal = 100;
    s.energy = 10;
    t.run(2.1);
    EXPECT_FLOAT_EQ(s.heal, 100);
    EXPECT_FLOAT_EQ(s.energy, 10);
    EXPECT_TRUE(s.isInvoking(&Stats::regeneration));
    s.heal = 0;
    t.run(2.1);
    EXPECT_FALSE(s.isInvoking(&Stats::regeneration));
    EXPECT_FLOAT_EQ(s.heal, 0);
}

TEST_F(StatsTest, CheckHealthAllowsAPotionAtNinetyPercentAndBelow) {
    Stats& s = fighter("Hero");
    t.step();
    s.heal = 90;
    EXPECT_TRUE(s.checkHealth());
    // The limit of 90 % of the maximum is itself included, so a hair above it already refuses the
    // potion.
    s.heal = 90.01f;
    EXPECT_FALSE(s.checkHealth());
}

// ---- the life bars ----

TEST_F(StatsTest, WorldBarShowsTheLifeLeftWhileTheFloatingBarsAreOn) {
    Stats& s = fighter("Knight");
    t.step();
    s.takeDamage(25, 1, 0, nullptr, {});
    Transform* bar = s.lifeBar->transform();
    // 75 of 100 life are left: 0.2 * 0.75 = 0.15. The x scale carries the life share, while y and
    // z get fixed values.
    EXPECT_NEAR(bar->localScale.x, 0.15f, 1e-6);
    EXPECT_FLOAT_EQ(bar->localScale.y, 0.02f);
    EXPECT_FLOAT_EQ(bar->localScale.z, 1);
    EXPECT_TRUE(s.lifeBar->enabled());
    // Healing is capped at the maximum, and the bar is hidden at full life.
    s.healing(10000);
    EXPECT_FLOAT_EQ(s.heal, 100);
    EXPECT_FALSE(s.lifeBar->enabled());

    // With the floating bars off the template's hidden bar is left as it is.
    AdministratorRansak::gui = false;
    Stats& other = fighter("Other");
    t.step();
    other.takeDamage(25, 1, 0, nullptr, {});
    EXPECT_EQ(other.lifeBar->transform()->localScale, Vector3::one());
    EXPECT_FALSE(other.lifeBar->enabled());
}

TEST_F(StatsTest, HeroBarsOnTheHudAreNeverNegative) {
    Stats& hero = fighter("Hero", "TeamB");
    hero.rank = Stats::Rank::player;
    hero.Commander = Stats::Command::main;
    admin->PlayerB = hero.gameObject();
    AdministratorRansak::gui = false;  // the HUD bars do not depend on it
    t.step();
    hero.takeDamage(25, 1, 0, nullptr, {});
    // Widths follow the share left: 340 * 0.75 = 255 for life, and for energy 270 * 0.6 = 162
    // after losing 4 of 10, then 270 * 0.8 = 216 after regaining 2.
    EXPECT_EQ(admin->Life->sizeDelta, (Vector2{255, 50}));
    hero.fatigue(4);
    EXPECT_EQ(admin->Energy->sizeDelta, (Vector2{162, 50}));
    hero.energize(2);
    EXPECT_EQ(admin->Energy->sizeDelta, (Vector2{216, 50}));
    // A killing blow takes life below 0; the bar shows empty.
    hero.takeDamage(500, 1, 0, nullptr, {});
    EXPECT_LT(hero.heal, 0);
    // Life is 75 - 500 = -425 here, so the width needs its own floor at 0.
    EXPECT_EQ(admin->Life->sizeDelta, (Vector2{0, 50}));
}

// ---- the two forms of a hit ----

struct HitForm {
    const char* name;
    bool projectile;
    bool soundFlag;  // the projectile form's own sound argument
    // For a projectile, only `true` makes the victim turn on the attacker; a melee hit does so
    // regardless.
    bool archer;
};

class HitForms : public StatsTest, public ::testing::WithParamInterface<HitForm> {};

TEST_P(HitForms, DifferInBloodSoundProjectileAndRetaliation) {
    const HitForm& f = GetParam();
    Stats& victim = fighter("Victim", "TeamA", {10, 0, 20});
    // The post is at the victim's feet and the attacker stands 5 from it, so whether the victim
    // retaliates depends on the form alone.
    victim.number = post({10, 0, 20});
    Stats& attacker = fighter("Attacker", "TeamB", {10, 0, 25});
    t.step();
    Ref<GameObject> arrow = t.create("Arrow");

    // Both branches pass the same damage, offsets and attacker, so a difference in outcome comes
    // from the form. The arrow is handed over in the projectile form only, so a melee block must
    // leave it alone.
    auto hit = [&](float damage) {
        if (f.projectile)
            victim.takeDamage(damage, 1.5f, 0.25f, attacker.transform(), arrow.get(), {}, f.archer, f.soundFlag);
        else
            victim.takeDamage(damage, 1.5f, 0.25f, attacker.transform(), {});
    };
    hit(10);
    t.step();
    Blood* blood = GameObject::Find("Blood")->GetComponent<Blood>();
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->enemy.get(), attacker.transform());
    // Melee: on the body, (x, y, 0) from the fighter; a projectile's y is a height in the world.
    EXPECT_EQ(blood->transform()->position(), (Vector3{10.25f, 1.5f, 20}));
    const bool hitSound = !f.projectile || f.soundFlag;
    const auto played = sounds();
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const std::string& e) { return e.rfind("hit", 0) == 0; }),
              hitSound ? 1 : 0);
    const bool retaliates = !f.projectile || f.archer;
    EXPECT_EQ(victim.target.get(), retaliates ? attacker.transform() : nullptr);
    EXPECT_EQ(victim.state, retaliates ? Stats::State::Combat : Stats::State::Idle);

    // A hit that does no damage sounds the block at 16 and, from a projectile, removes it at once.
    t.run(1.1);  // the victim's defence powers are ready again
    AudioRecord::get().clear();
    powers(victim).immunity = true;
    victim.energy = 10;
    hit(10);
    t.step();
    EXPECT_THAT(sounds(), ElementsAre("block x16"));
    EXPECT_EQ(bool(arrow), !f.projectile);
    EXPECT_FLOAT_EQ(victim.heal, 90);

    // Blood at a height given in the world differs from one on the body once the fighter is off the ground.
    victim.transform()->setPosition({10, 4, 20});
    powers(victim).immunity = false;
    t.run(1.1);
    // Find returns a single object, so the old blood has to be gone before the next hit, which
    // takes the step below as well; otherwise its position could be the one read.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
        if (go->name == "Blood") Destroy(go);
    t.step();
    hit(10);
    t.step();
    blood = GameObject::Find("Blood")->GetComponent<Blood>();
    // With the victim at y = 4 the melee blood is at 4 + 1.5 = 5.5, while the projectile's stays
    // at 1.5.
    EXPECT_FLOAT_EQ(blood->transform()->position().y, f.projectile ? 1.5f : 5.5f);
}

INSTANTIATE_TEST_SUITE_P(Forms, HitForms,
                         ::testing::Values(HitForm{"melee", false, false, false},
                                           HitForm{"arrowOfAFighter", true, true, true},
                                           HitForm{"silentArrow", true, false, true},
                                           HitForm{"castleArrow", true, true, false}),
                         [](const ::testing::TestParamInfo<HitForm>& p) { return std::string(p.param.name); });

TEST_F(StatsTest, BlockSoundOnlyWhileTheRaidSoundIsOn) {
    Stats& victim = fighter("Victim");
    powers(victim).immunity = true;
    t.step();
    AdministratorRansak::sound = false;
    victim.takeDamage(10, 1, 0, nullptr, {});
    EXPECT_THAT(sounds(), IsEmpty());
}

TEST_F(StatsTest, HitSoundAndHurtCryWithTheirVolumes) {
    Stats& victim = fighter("Victim");
    victim.probability = 1;  // never a cry
    t.step();
    for (int i = 0; i < 20; ++i) victim.soundHit();
    for (const AudioEvent& e : AudioRecord::get().events()) {
        EXPECT_TRUE(e.clip == "hit0" || e.clip == "hit1") << e.clip;
        // The volume goes with the clip: 1 for the first hit clip, 2 for the second.
        EXPECT_FLOAT_EQ(e.volumeScale, e.clip == "hit0" ? 1 : 2);
    }
    AudioRecord::get().clear();
    victim.probability = 2;
    int cries = 0;
    for (int i = 0; i < 200; ++i) victim.soundHit();
    for (const AudioEvent& e : AudioRecord::get().events())
        if (e.clip == "hurt0") {
            ++cries;
            EXPECT_FLOAT_EQ(e.volumeScale, 3);  // after the two hit volumes
        }
    // With probability 2 about half of the 200 hits bring a cry. That makes 100 expected with a
    // spread of about 7, so the bounds of 60 and 140 lie more than five deviations away.
    EXPECT_GT(cries, 60);
    EXPECT_LT(cries, 140);
}

TEST_F(StatsTest, AFighterWithoutASoundFailsAtItsFirstSound) {
    Stats& victim = fighter("Mute");
    victim.hits.clear();
    t.step();
    EXPECT_THROW(victim.soundHit(), std::logic_error);
}

// ---- retaliation ----

TEST_F(StatsTest, RetaliationTurnsAFighterNearItsPostOnItsAttacker) {
    const struct {
        const char* name;
        // Measured from the post at the origin, not from the victim, which stands at x = 30: an
        // attacker 12 from the post is about 32 from the victim and still provokes.
        float attackerFromPost;
        Stats::State state;
        bool hasPost;
        bool turns;
    } cases[] = {
        {"within 12 of the post", 12, Stats::State::Idle, true, true},
        {"beyond 12", 12.5f, Stats::State::Idle, true, false},
        {"following", 5, Stats::State::Follow, true, true},
        {"attacking", 5, Stats::State::Attack, true, false},
        {"put away", 5, Stats::State::Void, true, false},
        {"without a post", 5, Stats::State::Idle, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stats& victim = fighter("Victim", "TeamA", {30, 0, 0});
        if (c.hasPost) victim.number = post({0, 0, 0});
        Stats& attacker = fighter("Attacker", "TeamB", {0, 0, c.attackerFromPost});
        t.step();
        // Set after the step so that the start-up cannot replace it.
        victim.state = c.state;
        victim.takeDamage(10, 1, 0, attacker.transform(), {});
        EXPECT_EQ(victim.target.get(), c.turns ? attacker.transform() : nullptr);
        if (c.turns) {
            EXPECT_EQ(victim.state, Stats::State::Combat);
        }
        Destroy(victim.gameObject());
        Destroy(attacker.gameObject());
        t.step();
    }
}

TEST_F(StatsTest, AHitThatDoesNoDamageStillProvokes) {
    Stats& victim = fighter("Victim");
    victim.number = post({0, 0, 0});
    powers(victim).immunity = true;
    Stats& attacker = fighter("Attacker", "TeamB", {0, 0, 3});
    t.step();
    victim.takeDamage(10, 1, 0, attacker.transform(), {});
    // Immunity leaves life at 100, yet the target and state below are set, so retaliation does not
    // hang on the damage dealt.
    EXPECT_FLOAT_EQ(victim.heal, 100);
    EXPECT_EQ(victim.target.get(), attacker.transform());
    EXPECT_EQ(victim.state, Stats::State::Combat);
}

// ---- the hurt pose ----

TEST_F(StatsTest, HurtPoseLastsTwoTenthsUnlessUnderThirdPersonControl) {
    Stats& victim = fighter("Victim");
    t.step();
    victim.takeDamage(10, 1, 0, nullptr, {});
    EXPECT_TRUE(victim.animator->GetBool("Hurted"));
    t.run(0.1);
    EXPECT_TRUE(victim.animator->GetBool("Hurted"));
    // This makes 0.25 s in total, so the pose ends somewhere between 0.1 s and 0.25 s after the
    // hit.
    t.run(0.15);
    EXPECT_FALSE(victim.animator->GetBool("Hurted"));
    // The pose is already off, so a true flag below could only come from this second hit.
    victim.move3D = true;
    victim.takeDamage(10, 1, 0, nullptr, {});
    EXPECT_FALSE(victim.animator->GetBool("Hurted"));
}

TEST_F(StatsTest, ThinNarrowsAgentAndCollider) {
    Stats& s = fighter("Unit");
    t.step();
    s.myCollider->radius = 0.8f;
    s.thin();
    EXPECT_FLOAT_EQ(s.agent->radius, 0.1f);
    EXPECT_FLOAT_EQ(s.myCollider->radius, 0.5f);
}

TEST_F(StatsTest, ThinSkipsWhatTheFighterLacks) {
    const struct {
        const char* name;
        bool agent, collider;
    } cases[] = {{"no agent", false, true}, {"no collider", true, false}, {"neither", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stats& s = fighter("Unit");
        t.step();
        if (!c.agent) Destroy(s.agent);
        if (!c.collider) Destroy(s.myCollider);
        t.step();
        s.thin();
        // Asserted rather than expected, since the checks below go through these references.
        ASSERT_EQ(bool(s.agent), c.agent);
        ASSERT_EQ(bool(s.myCollider), c.collider);
        if (c.agent) {
            EXPECT_FLOAT_EQ(s.agent->radius, 0.1f);
        }
        if (c.collider) {
            EXPECT_FLOAT_EQ(s.myCollider->radius, 0.5f);
        }
        Destroy(s.gameObject());
        t.step();
    }
}

}  // namespace
