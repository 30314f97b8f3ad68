// The powers: the attacker's blow in its order and costs, the victim's defence step with the attacker's
// list, the one-second cool-downs on both sides and the killer's powers.
#include "CombatFixture.h"
#include "combat/playerController.h"

using namespace zd;
using ::testing::ElementsAre;
using zd::testing::CombatTest;

namespace {

// Where a test sets nothing else, its expected numbers rest on a fighter with 100 life, 10 energy,
// a plain damage of 10 and no defence.
class PowersTest : public CombatTest {};

// ---- the attacker's blow ----

TEST_F(PowersTest, AttackPowersRunInOrderEachSeeingTheEnergyLeft) {
    struct Case {
        const char* name;
        std::vector<bool Powers::*> flags;
        float energy;
        float heal;    // of a maximum of 100
        float stored;  // reflection's store
        float damage;  // of the blow, from a plain damage of 10
        float energyAfter;
        float healAfter;
        float storedAfter;
    };
    // Triple costs 2 energy and doble 1, in that order. At 3 energy the blow goes 10, 30, 60; at
    // 2, triple leaves nothing and it stays at 30, where doble first would have given 20. Triple
    // then specialAttack from 5 energy gives 30 + 4 x 3 = 42. Fury on full life adds the larger of
    // 25 and 30, giving 40; after doble at 60 life it adds the larger of 50 and 18, giving 70. A
    // power whose condition fails costs nothing.
    const Case cases[] = {
        {"triple and doble at 3", {&Powers::triple, &Powers::doble}, 3, 100, 0, 60, 0, 100, 0},
        {"triple and doble at 2", {&Powers::triple, &Powers::doble}, 2, 100, 0, 30, 0, 100, 0},
        {"doble alone at 1", {&Powers::doble}, 1, 100, 0, 20, 0, 100, 0},
        {"triple short of energy", {&Powers::triple}, 1, 100, 0, 10, 1, 100, 0},
        // specialAttack adds four times the energy before it pays.
        {"specialAttack at 5", {&Powers::specialAttack}, 5, 100, 0, 30, 4, 100, 0},
        {"triple then specialAttack", {&Powers::triple, &Powers::specialAttack}, 5, 100, 0, 42, 2, 100, 0},
        // Vampirism heals half the blow as it stands after triple.
        {"vampirism after triple", {&Powers::triple, &Powers::vampirism}, 3, 50, 0, 30, 0, 65, 0},
        {"vampirism at full life", {&Powers::vampirism}, 3, 100, 0, 10, 3, 100, 0},
        // Fury above half life: the larger of 2.5 x the blow and 0.3 x the life, for a tenth of the life.
        {"fury at full life", {&Powers::fury}, 2, 100, 0, 40, 1, 90, 0},
        {"fury after doble", {&Powers::doble, &Powers::fury}, 2, 60, 0, 70, 0, 54, 0},
        {"fury at half life", {&Powers::fury}, 2, 50, 0, 10, 2, 50, 0},
        {"reflection spends its store", {&Powers::reflection}, 1, 100, 7, 17, 0, 100, 0},
        {"reflection with nothing stored", {&Powers::reflection}, 1, 100, 0, 10, 1, 100, 0},
        {"reflection without energy", {&Powers::reflection}, 0, 100, 7, 10, 0, 100, 7},
        {"restoration is free", {&Powers::restoration}, 4, 100, 0, 10, 5, 100, 0},
        {"restoration after the rest",
         {&Powers::triple, &Powers::doble, &Powers::restoration},
         3,
         100,
         0,
         60,
         1,
         100,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stats& s = fighter("Attacker");
        Powers& p = powers(s);
        for (auto flag : c.flags) p.*flag = true;
        // The first step fixes the maximum life at the fighter's current 100, so the case's own
        // life and energy are assigned only after it. Setting 50 life earlier would make 50 the
        // maximum and spoil the half-life cases.
        t.step();
        s.energy = c.energy;
        s.heal = c.heal;
        p.bounsDamage = c.stored;
        // The result is both returned and kept in the damage field, and the two must agree. The
        // call also pays for the powers, so it may be made only once per case.
        EXPECT_FLOAT_EQ(p.attackPowers(), c.damage);
        EXPECT_FLOAT_EQ(p.damage, c.damage);
        EXPECT_FLOAT_EQ(s.energy, c.energyAfter);
        EXPECT_FLOAT_EQ(s.heal, c.healAfter);
        EXPECT_FLOAT_EQ(p.bounsDamage, c.storedAfter);
        Destroy(s.gameObject());
        t.step();
    }
}

TEST_F(PowersTest, VictimSideListIsBuiltOnceInItsOrder) {
    Stats& s = fighter("Attacker");
    Powers& p = powers(s);
    // The flags are set in a different order from the one expected, so the list's order must come
    // from the code that builds it. These four act in the victim's defence step, which gets them
    // as names.
    p.lethal = p.penetration = p.mortal = p.obstinacy = true;
    t.step();
    EXPECT_THAT(p.powers, ElementsAre("penetration", "obstinacy", "mortal", "lethal"));
    // Clearing a flag after the first step leaves its name in the list, so a later change of these
    // flags does not reach the victims.
    p.lethal = false;
    EXPECT_EQ(p.powers.size(), 4u);
}

// ---- the victim's defence step ----

// Victim defence 40 (50.57 % off); a blow of 100 from an attacker with energy 10 and a maximum life of 100.
TEST_F(PowersTest, DefenceStepWithTheAttackersList) {
    struct Case {
        const char* name;
        std::vector<bool Powers::*> attacker;
        std::vector<bool Powers::*> victim;
        float victimHeal;  // of the victim's maximum
        float victimMax;
        bool shield;  // the hero's raised shield faces the attacker
        float attackerEnergy;
        float dealt;  // life lost
        float attackerEnergyAfter;
        float victimEnergyAfter;
    };
    // Defence 40 lets 49.43 of 100 through. Obstinacy makes the blow 108, of which 53.38 remain; a
    // shield or immunity removes the 100 but not the added 8, leaving 3.95. Mortal and lethal cost
    // 4 energy and need the victim below a quarter of the maximum they measure by. In the lethal
    // case that is the attacker's 100, so 20 life qualifies and the strike is 25; the victim's own
    // 1000 would have given 250.
    const Case cases[] = {
        {"plain", {}, {}, 100, 100, false, 10, 49.43f, 10, 10},
        {"penetration", {&Powers::penetration}, {}, 100, 100, false, 10, 100, 9, 10},
        {"penetration without energy", {&Powers::penetration}, {}, 100, 100, false, 0, 49.43f, 0, 10},
        // Obstinacy adds 8 % of the victim's life before the defence.
        {"obstinacy", {&Powers::obstinacy}, {}, 100, 100, false, 10, 53.38f, 9, 10},
        {"shield", {}, {}, 100, 100, true, 10, 0, 10, 10},
        {"obstinacy through a shield", {&Powers::obstinacy}, {}, 100, 100, true, 10, 3.95f, 9, 10},
        // Mortal strikes a quarter of the victim's own maximum, unreduced, through a raised shield.
        {"mortal at 20 %", {&Powers::mortal}, {}, 20, 100, true, 10, 25, 6, 10},
        {"mortal at 30 %", {&Powers::mortal}, {}, 30, 100, false, 10, 49.43f, 10, 10},
        {"mortal short of energy", {&Powers::mortal}, {}, 20, 100, false, 3, 49.43f, 3, 10},
        // Lethal measures the victim's life against the attacker's maximum.
        {"lethal", {&Powers::lethal}, {}, 20, 1000, false, 10, 25, 6, 10},
        {"lethal above a quarter of the attacker", {&Powers::lethal}, {}, 200, 1000, false, 10, 49.43f, 10, 10},
        {"specialDefense doubles the defence", {}, {&Powers::specialDefense}, 100, 100, false, 10, 30.83f, 10, 9},
        {"immunity", {}, {&Powers::immunity}, 100, 100, false, 10, 0, 10, 8},
        {"obstinacy through immunity", {&Powers::obstinacy}, {&Powers::immunity}, 100, 100, false, 10, 3.95f, 9, 8},
        {"penetration and specialDefense",
         {&Powers::penetration},
         {&Powers::specialDefense},
         100,
         100,
         false,
         10,
         100,
         9,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stats& victim = fighter("Victim", "TeamB", {0, 0, 0});
        victim.defense = 40;
        // The life held at the first step becomes the maximum, so the victim gets its full amount
        // here and is lowered to the case's value only after that step.
        victim.heal = c.victimMax;
        for (auto flag : c.victim) powers(victim).*flag = true;
        Stats& attacker = fighter("Attacker", "TeamA", {1, 0, 3});
        for (auto flag : c.attacker) powers(attacker).*flag = true;
        t.step();
        victim.heal = c.victimHeal;
        attacker.energy = c.attackerEnergy;
        // The raised shield is read through the hero's controller, so the victim is given one,
        // with its own transform as the body. The attacker at {1, 0, 3} stands about 18 degrees
        // off the victim's forward, inside the shield's 40.
        if (c.shield) {
            victim.move3D = true;
            victim.character = victim.transform();
            victim.playercontrol = victim.gameObject()->AddComponent<playerController>();
            victim.playercontrol->shild = true;
        }
        // The attacker's powers arrive as the list of names built in the step above, and the
        // transform leads back to the attacker whose energy pays for them.
        victim.takeDamage(100, 1, 0, attacker.transform(), powers(attacker).powers);
        // Life is not held at zero: the mortal case goes from 20 to -5 and still counts 25 as
        // lost.
        EXPECT_NEAR(c.victimHeal - victim.heal, c.dealt, 0.01f);
        EXPECT_FLOAT_EQ(attacker.energy, c.attackerEnergyAfter);
        EXPECT_FLOAT_EQ(victim.energy, c.victimEnergyAfter);
        Destroy(victim.gameObject());
        Destroy(attacker.gameObject());
        t.step();
    }
}

TEST_F(PowersTest, ShieldCoversFortyDegreesOnEitherSide) {
    const struct {
        float degrees;
        bool blocked;
    } cases[] = {{0, true}, {39, true}, {41, false}, {90, false}, {180, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        Stats& hero = fighter("Hero", "TeamB");
        Stats& foe = fighter("Foe", "TeamA");
        const float r = c.degrees * Mathf::Deg2Rad;
        // The angle is measured from the hero's forward, +z, at a distance of 3, so 39 degrees
        // puts the foe near {1.89, 0, 2.33}. The cases at 39 and 41 enclose the limit without
        // resting on a rounded 40.
        foe.transform()->setPosition({3 * std::sin(r), 0, 3 * std::cos(r)});
        t.step();
        hero.move3D = true;
        hero.character = hero.transform();
        hero.playercontrol = hero.gameObject()->AddComponent<playerController>();
        hero.playercontrol->shild = true;
        hero.takeDamage(10, 1, 0, foe.transform(), {});
        EXPECT_FLOAT_EQ(hero.heal, c.blocked ? 100 : 90);
        // Lowered, the shield blocks nothing.
        t.run(1.1);
        // The second blow always costs 10, so the hero goes from 100 to 90 where the first was
        // blocked and from 90 to 80 where it was not.
        hero.playercontrol->shild = false;
        hero.takeDamage(10, 1, 0, foe.transform(), {});
        EXPECT_FLOAT_EQ(hero.heal, c.blocked ? 90 : 80);
        Destroy(hero.gameObject());
        Destroy(foe.gameObject());
        t.step();
    }
}

TEST_F(PowersTest, ReflectionStoresEachHitAndTheNextBlowSpendsIt) {
    Stats& victim = fighter("Victim", "TeamB");
    powers(victim).reflection = true;
    Stats& attacker = fighter("Attacker");
    t.step();
    victim.takeDamage(30, 1, 0, attacker.transform(), {});
    EXPECT_FLOAT_EQ(powers(victim).bounsDamage, 30);
    // Each hit overwrites the store, a blocked one too.
    powers(victim).immunity = true;
    // The first hit's cool-down has to end before immunity can act on the second one.
    t.run(1.1);
    victim.takeDamage(12, 1, 0, attacker.transform(), {});
    EXPECT_FLOAT_EQ(powers(victim).bounsDamage, 12);
    EXPECT_FLOAT_EQ(victim.heal, 70);
    // The plain 10 and the stored 12 make 22. The store holds the blow as it arrived, since
    // immunity let none of those 12 through to the life.
    EXPECT_FLOAT_EQ(powers(victim).attackPowers(), 22);
    EXPECT_FLOAT_EQ(powers(victim).bounsDamage, 0);
}

// ---- the cool-downs ----

TEST_F(PowersTest, ASecondBlowWithinOneSecondGetsNoPowers) {
    Stats& victim = fighter("Victim", "TeamB");
    // Set before the first step, this raises the maximum as well, so the victim survives every
    // blow of the test.
    victim.heal = 1000;
    Stats& attacker = fighter("Attacker");
    Powers& p = powers(attacker);
    p.triple = true;
    p.penetration = true;
    t.step();
    victim.defense = 40;

    // The attacker's powers are worked out before takeDamage runs, so they still see the readiness
    // left by the previous blow; this blow's own cool-down starts inside takeDamage.
    auto blow = [&] {
        const float before = victim.heal;
        victim.takeDamage(p.attackPowers(), 1, 0, attacker.transform(), p.powers);
        return before - victim.heal;
    };
    // Triple pays 2 and penetration 1, which takes the energy from 10 to 7. Without penetration,
    // defence 40 would let only about 14.8 of the 30 through.
    EXPECT_FLOAT_EQ(blow(), 30);  // triple, through penetration
    EXPECT_FALSE(attacker.readyA);
    EXPECT_FALSE(victim.readyD);
    EXPECT_FLOAT_EQ(attacker.energy, 7);
    t.run(0.5);
    EXPECT_NEAR(blow(), 4.943f, 0.001f);  // neither triple nor penetration
    EXPECT_FLOAT_EQ(attacker.energy, 7);
    // The second hit started its own cool-down, but the first one's ends 1 s after it.
    t.run(0.55);
    EXPECT_TRUE(attacker.readyA);
    EXPECT_TRUE(victim.readyD);
    EXPECT_FLOAT_EQ(blow(), 30);
}

// Both cool-downs last the whole second, not only until the next blow's check.
TEST_F(PowersTest, TheAttackAndDefenceCoolDownsLastOneSecond) {
    Stats& victim = fighter("Victim", "TeamB");
    victim.heal = 1000;
    Stats& attacker = fighter("Attacker");
    t.step();
    const double start = Time::time;
    victim.takeDamage(10, 1, 0, attacker.transform(), {});
    for (double at : {0.3, 0.6, 0.95}) {
        SCOPED_TRACE(at);
        // Each run goes up to a moment counted from the start, not for a fixed length, so a
        // frame's overshoot in one run is taken off the next and does not build up.
        t.run(start + at - Time::time);
        EXPECT_FALSE(attacker.readyA);
        EXPECT_FALSE(victim.readyD);
    }
    t.run(start + 1.02 - Time::time);
    EXPECT_TRUE(attacker.readyA);
    EXPECT_TRUE(victim.readyD);
}

TEST_F(PowersTest, AHitFromWithoutStatsStartsNoAttackCoolDown) {
    Stats& victim = fighter("Victim", "TeamB");
    GameObject* tower = t.create("Tower");
    t.step();
    // A tower has no energy to pay with and no readiness to lose, so the listed power must be
    // passed over without a failure. The hit still lands and starts the victim's own cool-down.
    victim.takeDamage(10, 1, 0, tower->transform(), {"penetration"});
    EXPECT_FLOAT_EQ(victim.heal, 90);
    EXPECT_FALSE(victim.readyD);
}

TEST_F(PowersTest, CoolDownsEndWhenTheVictimLeavesTheWorld) {
    Stats& victim = fighter("Victim", "TeamB");
    Stats& attacker = fighter("Attacker");
    t.step();
    victim.takeDamage(10, 1, 0, attacker.transform(), {});
    EXPECT_FALSE(attacker.readyA);
    EXPECT_FALSE(victim.readyD);
    // The hero walks into a building at once: its sequences stop with its object.
    victim.gameObject()->SetActive(false);
    // The attacker's readiness comes back through the victim's sequence, so stopping that sequence
    // must restore it, or the attacker would stay without powers. No step runs before this check:
    // deactivation itself has to do it.
    EXPECT_TRUE(attacker.readyA);
    EXPECT_TRUE(victim.readyD);

    victim.gameObject()->SetActive(true);
    victim.takeDamage(10, 1, 0, attacker.transform(), {});
    Destroy(victim.gameObject());
    // Destroy takes effect with the step, and the attacker must be released then too. Only the
    // attacker is checked, since the victim no longer exists.
    t.step();
    EXPECT_TRUE(attacker.readyA);
}

// ---- the killer's powers ----

TEST_F(PowersTest, KillPowersOfTheKiller) {
    struct Case {
        const char* name;
        std::vector<bool Powers::*> flags;
        float heal, energy;  // the killer's, of 100 and 10
        float healAfter, energyAfter, damageAfter, defenseAfter;
    };
    // Triumph needs and spends 10 energy, even when there is no life to restore; at 9 it does
    // nothing. It runs before ferocity, so the pair goes from 10 to 0 and then to 4, while
    // ferocity alone fills 2 up to 10. Each soul power adds 1, to damage or to defence.
    const Case cases[] = {
        {"triumph at full life spends its energy", {&Powers::triumph}, 100, 10, 100, 0, 10, 0},
        {"triumph heals", {&Powers::triumph}, 30, 10, 100, 0, 10, 0},
        {"triumph short of energy", {&Powers::triumph}, 30, 9, 30, 9, 10, 0},
        {"ferocity fills the energy", {&Powers::ferocity}, 100, 2, 100, 10, 10, 0},
        {"ferocity after triumph gives 4", {&Powers::triumph, &Powers::ferocity}, 30, 10, 100, 4, 10, 0},
        {"souls", {&Powers::soulsA, &Powers::soulsD}, 100, 10, 100, 10, 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stats& killer = fighter("Killer", "TeamB");
        for (auto flag : c.flags) powers(killer).*flag = true;
        Stats& victim = fighter("Victim");
        t.step();
        killer.heal = c.heal;
        killer.energy = c.energy;
        // The list is empty, yet the killer's powers act: they are found through the killer's
        // transform, within this call, before any further step.
        victim.takeDamage(1000, 1, 0, killer.transform(), {});
        EXPECT_EQ(victim.state, Stats::State::Death);
        EXPECT_FLOAT_EQ(killer.heal, c.healAfter);
        EXPECT_FLOAT_EQ(killer.energy, c.energyAfter);
        EXPECT_FLOAT_EQ(killer.damage, c.damageAfter);
        EXPECT_FLOAT_EQ(killer.defense, c.defenseAfter);
        // A blow on the dead changes nothing more.
        victim.takeDamage(1000, 1, 0, killer.transform(), {});
        // If the dead victim counted as another kill, the souls case would read 12 here instead of
        // 11.
        EXPECT_FLOAT_EQ(killer.damage, c.damageAfter);
        Destroy(victim.gameObject());
        Destroy(killer.gameObject());
        t.step();
    }
}

}  // namespace
