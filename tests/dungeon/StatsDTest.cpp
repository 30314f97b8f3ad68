// The dungeon's fighters: start-up by type, the hero's shield and defence, the boss's drawn power, triumph,
// the bars, and a death reported by type.
#include "DungeonFixture.h"
#include "platform/Collider.h"
#include "platform/NavMeshAgent.h"

using namespace zd;
using zd::testing::DungeonTest;
using zd::testing::seedDrawing;

namespace {

// Adds to the dungeon fixture a reading of a fighter's powers by name, so that a test can compare
// a whole set of flags at once and catch one that should not be on.
class StatsDTest : public DungeonTest {
protected:
    // Walks a fixed table of name and flag pairs and keeps the names whose flag is on, in the
    // table's order. A flag missing from the table would go unseen by the tests, so a new power in
    // PowersD needs a row here too.
    static std::vector<std::string> flagsSet(const PowersD& p) {
        const std::pair<const char*, bool> all[] = {
            {"ferocity", p.ferocity},   {"triumph", p.triumph},       {"soulsA", p.soulsA},
            {"soulsD", p.soulsD},       {"penetration", p.penetration}, {"obstinacy", p.obstinacy},
            {"mortal", p.mortal},       {"lethal", p.lethal},         {"reflection", p.reflection},
            {"specialDefense", p.specialDefense}, {"immunity", p.immunity}, {"triple", p.triple},
            {"doble", p.doble},         {"vampirism", p.vampirism},   {"restoration", p.restoration},
            {"specialAttack", p.specialAttack}, {"fury", p.fury}};
        std::vector<std::string> out;
        for (const auto& [name, on] : all)
            if (on) out.push_back(name);
        return out;
    }
};

// Three creatures at dungeon level 12 start beside a hero at level 10. The two levels differ on
// purpose: a fighter who read the wrong one would show it in his level and his life.
TEST_F(StatsDTest, StartUpScalesByTypeAndCountsTheCreatures) {
    PlayerData::SetInt("playerLevel", 10);
    Variables::levelDungeon = 12;
    // What the new-game equipment adds: armour life 50, weapon attack 20, shield defence 10.
    InventoryD::itemsHeal = 50;
    InventoryD::itemsDamage = 20;
    InventoryD::itemsDefense = 10;
    // The levels and the item totals stand before the scene is made, so they are there when the
    // hero's start reads them.
    scene();
    EXPECT_EQ(a->enemies->text, "");

    struct Case {
        StatsD::Type type;
        int level;
        float heal, damage, defense, energy;
        bool agent;
    } cases[] = {
        {StatsD::Type::normal, 12, 220, 22, 17, 10, true},
        {StatsD::Type::ghost, 12, 220, 22, 17, 10, true},
        {StatsD::Type::boss, 12, 220, 22, 17, 10, true},
    };
    // Pointers are kept because the figures can be read only after the step below, in which all
    // three creatures start together.
    std::vector<StatsD*> made;
    for (const Case& c : cases) made.push_back(&fighter("Creature" + std::to_string(int(c.type)), c.type));
    t.step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const StatsD& s = *made[i];
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(s.level, c.level);
        EXPECT_FLOAT_EQ(s.heal, c.heal);
        EXPECT_FLOAT_EQ(s.healMax, c.heal);
        EXPECT_FLOAT_EQ(s.damage, c.damage);
        EXPECT_FLOAT_EQ(s.defense, c.defense);
        EXPECT_FLOAT_EQ(s.energyMax, c.energy);
        EXPECT_EQ(bool(s.agent), c.agent);
        EXPECT_TRUE(s.readyA && s.readyD);
    }
    // The normal creature and the ghost count; the boss does not.
    EXPECT_EQ(AdministratorDungeon::enemiesI, 2);
    EXPECT_EQ(a->enemies->text, "2");

    // The hero: his level from the save store, not the dungeon's; his base values go to the controller.
    EXPECT_EQ(hero->level, 10);
    // His 250 is 100 of his own, 50 from the items and 100 for ten levels. Likewise damage 40 is
    // 10 + 20 + 10 and defence 20 is 5 + 10 + 5.
    EXPECT_FLOAT_EQ(hero->heal, 250);
    EXPECT_FLOAT_EQ(hero->damage, 40);
    EXPECT_FLOAT_EQ(hero->defense, 20);
    EXPECT_FLOAT_EQ(hero->energy, 10);
    EXPECT_FALSE(hero->agent);
    EXPECT_EQ(hero->playercontrol.get(), hero->gameObject()->GetComponent<playerControllerD>());
    // The controller gets the figures without the items' and the levels' share: 100 where the hero
    // himself has 250, and 10 where he strikes with 40.
    EXPECT_FLOAT_EQ(AdministratorDungeon::playerHeal, 100);
    EXPECT_FLOAT_EQ(AdministratorDungeon::playerAttack, 10);
    EXPECT_FLOAT_EQ(AdministratorDungeon::playerDefense, 5);
    EXPECT_FLOAT_EQ(AdministratorDungeon::playerEnergy, 10);
}

TEST_F(StatsDTest, ACreaturesBlowOnTheHeroGoesThroughHisDefenceAndLeavesHimWhereHeStands) {
    PlayerData::SetInt("playerLevel", 10);
    Variables::levelDungeon = 12;
    InventoryD::itemsHeal = 50;
    InventoryD::itemsDamage = 20;
    InventoryD::itemsDefense = 10;
    scene();
    StatsD& creature = fighter("Creature", StatsD::Type::normal, "TeamA", {0, 0, 1});
    t.step();
    // Put to a known state, so that the check after the blow shows that the blow did not change
    // it.
    hero->state = StatsD::State::Void;

    strike(creature, *hero);
    // Defence 20 takes 31.48 % off: 22 does 15.07.
    EXPECT_NEAR(hero->defensePercentage, 31.48, 0.01);
    EXPECT_NEAR(hero->heal, 250 - 15.07, 0.01);
    // The bar's width follows the share of life left: 340 * 234.93 / 250 is about 319.5. Its
    // height stays 50.
    EXPECT_NEAR(a->Life->sizeDelta.x, 340 * (250 - 15.07) / 250, 0.05);
    EXPECT_FLOAT_EQ(a->Life->sizeDelta.y, 50);
    // He has no post to defend and no hurt pose under the player's hand.
    EXPECT_EQ(hero->state, StatsD::State::Void);
    EXPECT_FALSE(hero->target);
    EXPECT_FALSE(hero->animator->GetBool("Hurted"));

    // A creature near its post turns on the hero who struck it, and winces.
    creature.number = t.create("Post")->transform();
    strike(*hero, creature);
    EXPECT_EQ(creature.target.get(), hero->transform());
    EXPECT_EQ(creature.state, StatsD::State::Combat);
    EXPECT_TRUE(creature.animator->GetBool("Hurted"));
}

// A block needs both a raised shield and an attacker in front. The cases take away one condition
// at a time, and in both of those the blow must land.
TEST_F(StatsDTest, TheHerosRaisedShieldStopsWhatComesFromTheFront) {
    scene();
    StatsD& front = fighter("Front", StatsD::Type::normal, "TeamA", {0, 0, 2});
    StatsD& back = fighter("Back", StatsD::Type::normal, "TeamA", {0, 0, -2});
    t.step();
    struct Case {
        StatsD* attacker;
        bool shield;
        bool blocked;
    } cases[] = {{&front, true, true}, {&front, false, false}, {&back, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attacker->name() + (c.shield ? " shield" : ""));
        hero->playercontrol->shild = c.shield;
        // Read anew for each case, because the blows that land lower his life from one case to the
        // next.
        const float before = hero->heal;
        c.attacker->readyA = true;
        hero->takeDamage(10, 1, 0, c.attacker->transform(), {});
        EXPECT_EQ(hero->heal == before, c.blocked);
        t.run(1.1);
    }
    // The sounds of all three blows are counted together, so a count of 1 shows both that the
    // block clangs and that the two blows that land do not.
    const std::vector<std::string> heard = sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Clang x16"), 1);
    // A creature carries no shield, whatever a hero's flag says.
    front.playercontrol = hero->playercontrol;
    // The last case left the shield flag true, so the controller lent to the creature says that a
    // shield is raised. The blow must get through all the same.
    const float before = front.heal;
    front.takeDamage(10, 1, 0, hero->transform(), {});
    EXPECT_LT(front.heal, before);
}

TEST_F(StatsDTest, AnObstinateBlowIsLogged) {
    scene();
    StatsD& creature = fighter("Creature", StatsD::Type::normal, "TeamA", {0, 0, 1});
    powers(creature).obstinacy = true;
    t.step();
    // The life before the blow serves twice: for the loss measured and for the power's share. A
    // life of 250 would add 20 to the creature's damage before the defence takes its percentage
    // off the sum.
    const float life = hero->heal;
    strike(creature, *hero);
    // 8 % of the life he had, on top of the blow, through his defence.
    EXPECT_NEAR(life - hero->heal, (creature.damage + life * 0.08f) * (1 - hero->defensePercentage / 100), 0.01);
    EXPECT_THAT(t.log().lines, ::testing::Contains(::testing::HasSubstr("obsti")));
}

TEST_F(StatsDTest, TheBossDrawsOneOfTenPowers) {
    scene();
    // The order matters: entry k is the power that draw k must give. Seven flags of the table in
    // flagsSet are not here, among them triumph, lethal and immunity, and a boss must not draw
    // them.
    const char* drawn[] = {"penetration", "obstinacy", "mortal",        "reflection", "specialDefense",
                           "triple",      "doble",     "vampirism",     "specialAttack", "fury"};
    for (int k = 0; k < 10; ++k) {
        StatsD& boss = fighter("Drawn" + std::to_string(k), StatsD::Type::boss);
        // Reseeded after the boss is made and just before fill, so that the draw made by fill is
        // the first one from this seed. The seed is picked so that a draw from 0 to 9 gives k.
        services().random.reseed(std::uint64_t(seedDrawing(0, 9, k)));
        powers(boss).fill();
        EXPECT_THAT(flagsSet(*boss.gameObject()->GetComponent<PowersD>()), ::testing::ElementsAre(drawn[k]));
        Destroy(boss.gameObject());
    }
    t.step();

    // Started bosses: one drawn power each beside the template's own; a drawn attacker power joins the list.
    int mortals = 0;
    // Forty bosses make it very likely that mortal, one power in ten, comes up at least once,
    // which the count after the loop asks for.
    for (int i = 0; i < 40; ++i) {
        StatsD& boss = fighter("Boss" + std::to_string(i), StatsD::Type::boss);
        // Set before the boss starts, as a template would have it. The draw must add to it and not
        // clear it, hence two flags afterwards.
        boss.gameObject()->GetComponent<PowersD>()->triumph = true;
        t.step();
        const PowersD& p = *boss.power;
        std::vector<std::string> set = flagsSet(p);
        // The test stops here on any other count, since set[0] below relies on one name being left
        // after triumph is taken out.
        ASSERT_EQ(set.size(), 2u);
        set.erase(std::find(set.begin(), set.end(), "triumph"));
        EXPECT_THAT(drawn, ::testing::Contains(set[0]));
        // Three of the ten powers go into the list by name. The other seven, and the boss's own
        // triumph, must leave it empty.
        const bool attackerPower = set[0] == "penetration" || set[0] == "obstinacy" || set[0] == "mortal";
        EXPECT_EQ(p.powers, attackerPower ? std::vector<std::string>{set[0]} : std::vector<std::string>{});
        mortals += p.mortal;
    }
    EXPECT_GT(mortals, 0);
    // Creatures draw nothing.
    StatsD& creature = fighter("Creature", StatsD::Type::normal);
    t.step();
    EXPECT_THAT(flagsSet(*creature.power), ::testing::IsEmpty());
}

// The power costs 10 energy and brings life back to the maximum. It is all or nothing: with 9
// energy neither the life nor the energy moves.
TEST_F(StatsDTest, TriumphRestoresOnlyWhatWasLost) {
    scene();
    struct Case {
        float life;  // share of the maximum
        float energy;
        float lifeAfter, energyAfter;
    } cases[] = {
        {1.0f, 10, 1.0f, 10},  // at full life it costs nothing
        {0.5f, 10, 1.0f, 0},
        {0.5f, 9, 0.5f, 9},
    };
    for (const Case& c : cases) {
        StatsD& killer = fighter("Killer", StatsD::Type::normal);
        killer.gameObject()->GetComponent<PowersD>()->triumph = true;
        t.step();
        // Set after the step, because the start-up fills in life and energy itself and would
        // overwrite them.
        killer.heal = killer.healMax * c.life;
        killer.energy = c.energy;
        killer.killPowers();
        SCOPED_TRACE(c.life);
        EXPECT_FLOAT_EQ(killer.heal, killer.healMax * c.lifeAfter);
        EXPECT_FLOAT_EQ(killer.energy, c.energyAfter);
        Destroy(killer.gameObject());
        t.step();
    }
}

// Fury needs life above half the maximum: at exactly half the blow is plain and costs nothing.
TEST_F(StatsDTest, FuryActsOnlyAboveHalfLife) {
    scene();
    StatsD& boss = fighter("Boss", StatsD::Type::boss, "TeamA", {0, 0, 1});
    t.step();
    PowersD& p = *boss.power;
    // The boss drew a power of its own when it started. All nine others are switched off, so that
    // the blow measured below holds fury's share and nothing else.
    p.penetration = p.obstinacy = p.mortal = p.reflection = p.specialDefense = false;
    p.triple = p.doble = p.vampirism = p.specialAttack = false;
    p.fury = true;
    struct Case {
        float life;
        bool furious;
    } cases[] = {{50, false}, {50.01f, true}, {49.99f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        boss.heal = boss.healMax * c.life / 100;
        boss.energy = 10;
        // Taken before the blow, because a furious one also costs the boss life, and both the blow
        // and the cost are reckoned from the life before it.
        const float life = boss.heal, damage = boss.damage;
        EXPECT_EQ(boss.fury(), c.furious);
        const float blow = p.attackPowers();
        if (c.furious) {
            // With 22 damage and 110.02 of 220 life, the larger addition is 22 * 2.5 = 55 against
            // 33, so the blow is 77. The boss pays a tenth of the life it had, and 1 energy.
            EXPECT_FLOAT_EQ(blow, damage + std::max(damage * 2.5f, life * 0.3f));
            EXPECT_FLOAT_EQ(boss.heal, life * 0.9f);
            EXPECT_FLOAT_EQ(boss.energy, 9);
        } else {
            EXPECT_FLOAT_EQ(blow, damage);
            EXPECT_FLOAT_EQ(boss.heal, life);
            EXPECT_FLOAT_EQ(boss.energy, 10);
        }
    }
}

TEST_F(StatsDTest, TheBossEnergyBarFallsWithItsPowersAndRisesWithRegeneration) {
    scene();
    StatsD& boss = fighter("Boss", StatsD::Type::boss, "TeamA", {0, 0, 1});
    boss.regEnergy = 4;  // 1 energy a tick
    // Draw 5 is triple. A draw of 0 to 2 would also put a name in the boss's powers list, which
    // clearing the flags below does not empty.
    services().random.reseed(std::uint64_t(seedDrawing(0, 9, 5)));
    t.step();
    PowersD& p = *boss.power;
    p.penetration = p.obstinacy = p.mortal = p.reflection = p.specialDefense = false;
    p.doble = p.vampirism = p.specialAttack = p.fury = false;
    p.triple = true;
    const float x0 = boss.energyBar->transform()->localScale.x;
    EXPECT_FLOAT_EQ(x0, 1);  // untouched until the energy changes

    strike(boss, *hero);
    // A blow with triple costs 2 of the 10 energy.
    EXPECT_FLOAT_EQ(boss.energy, 8);
    // Once written, the bar is 0.2 wide when full, so 8 of 10 energy gives 0.16. The 1 seen before
    // the blow is the scale it was made with.
    EXPECT_FLOAT_EQ(boss.energyBar->transform()->localScale.x, 0.2f * 0.8f);
    EXPECT_FLOAT_EQ(boss.energyBar->transform()->localScale.y, 0.02f);
    t.run(2.01);
    EXPECT_FLOAT_EQ(boss.energy, 9);
    EXPECT_FLOAT_EQ(boss.energyBar->transform()->localScale.x, 0.2f * 0.9f);

    // The hero's own energy shows on the HUD.
    hero->fatigue(5);
    // Fatigue of 5 leaves 5 of his 10 energy, which is half of the 270 wide bar: 135.
    EXPECT_FLOAT_EQ(a->Energy->sizeDelta.x, 270 * 0.5f);
}

TEST_F(StatsDTest, WithTheLifeBarsOffCreaturesShowNoneAndTheBossStillShowsItsLife) {
    scene();
    for (bool gui : {true, false}) {
        // Set before this pass's creatures are made, so that they start under the setting being
        // tested. The names carry the tag to keep the two passes apart.
        AdministratorDungeon::gui = gui;
        const std::string tag = gui ? "On" : "Off";
        StatsD& creature = fighter("Creature" + tag, StatsD::Type::normal);
        StatsD& boss = fighter("Boss" + tag, StatsD::Type::boss);
        t.step();
        for (StatsD* s : {&creature, &boss}) {
            s->readyA = false;
            // No attacker is given, so the blow must take effect with a null transform.
            s->takeDamage(50, 1, 0, nullptr, {});
        }
        SCOPED_TRACE(tag);
        EXPECT_EQ(creature.lifeBar->enabled(), gui);
        // With the bars off the scale stays at the 1 it began with, which shows that the
        // creature's bar is not even written to.
        EXPECT_FLOAT_EQ(creature.lifeBar->transform()->localScale.x, gui ? 0.2f * creature.heal / creature.healMax : 1);
        EXPECT_FALSE(boss.lifeBar->enabled());  // shown and hidden by the boss room, not here
        EXPECT_FLOAT_EQ(boss.lifeBar->transform()->localScale.x, 0.2f * boss.heal / boss.healMax);
        EXPECT_LT(boss.heal, boss.healMax);
    }
    // The bars face the viewing point.
    a->eye->setPosition({0, 10, 0});
    t.step();
    // With the eye high above, a bar turned towards it points almost straight up, so the upward
    // part of its forward direction is close to 1.
    EXPECT_GT(GameObject::Find("BossOnBar")->transform()->forward().y, 0.9f);
}

TEST_F(StatsDTest, ADeathIsReportedByType) {
    scene();
    StatsD& normal = fighter("Normal", StatsD::Type::normal, "TeamA", {0, 0, 1});
    StatsD& spirit = fighter("Spirit", StatsD::Type::ghost, "TeamA", {0, 0, 1});
    auto* body = spirit.gameObject()->AddComponent<ghost>();
    body->mesh = t.create("SpiritMesh", spirit.transform());
    body->root = t.create("SpiritRoot", spirit.transform());
    StatsD& boss = fighter("Boss", StatsD::Type::boss, "TeamA", {0, 0, 1});
    t.step();
    // This enters the fighters in the team lists and leaves the counter alone: it still reads 2
    // below, for the normal creature and the spirit, though the list of TeamA holds the boss as
    // well.
    for (StatsD* s : {&normal, &spirit, &boss}) AdministratorDungeon::addEnemy(s->transform(), "TeamA");
    AdministratorDungeon::addEnemy(hero->transform(), "TeamB");
    ASSERT_EQ(a->enemies->text, "2");
    auto kill = [&](StatsD& s) {
        s.readyA = false;
        s.takeDamage(1e6f, 1, 0, hero->transform(), {});
    };

    kill(normal);
    EXPECT_EQ(normal.state, StatsD::State::Death);
    EXPECT_EQ(a->enemies->text, "1");
    // The list and the counter fall together but are not the same number: the spirit and the boss
    // are still listed, and the spirit alone is counted.
    EXPECT_EQ(AdministratorDungeon::TeamA.size(), 2u);
    EXPECT_FALSE(normal.myCollider->enabled());
    EXPECT_FALSE(normal.agent->enabled());
    EXPECT_FALSE(normal.lifeBar->enabled());
    EXPECT_TRUE(normal.animator->GetBool("Death"));
    EXPECT_EQ(normal.target.get(), normal.transform());
    // The death cry comes in the next frame.
    EXPECT_THAT(sounds(), ::testing::Not(::testing::Contains("Fall x3")));
    t.step();
    EXPECT_THAT(sounds(), ::testing::Contains("Fall x3"));

    kill(spirit);
    EXPECT_EQ(a->enemies->text, "0");
    // The two runs bracket the moment when the spirit's mesh and root go: still there after 0.45
    // s, gone by 0.55 s.
    t.run(0.45);
    EXPECT_TRUE(GameObject::Find("SpiritMesh") && GameObject::Find("SpiritRoot"));
    t.run(0.1);
    EXPECT_FALSE(GameObject::Find("SpiritMesh") || GameObject::Find("SpiritRoot"));

    // The boss's death wins, whatever creatures are still alive.
    a->addEnemy();
    kill(boss);
    EXPECT_TRUE(AdministratorDungeon::won);
    // The one left is the creature added just above. The boss was not counted when it started, so
    // its death must not lower the count.
    EXPECT_EQ(AdministratorDungeon::enemiesI, 1);

    // The bodies go 10 s after their deaths; the hero's stays where he fell, and his fall loses.
    t.run(10);
    EXPECT_FALSE(GameObject::Find("Normal") || GameObject::Find("Boss"));
    EXPECT_TRUE(AdministratorDungeon::TeamA.empty());
}

TEST_F(StatsDTest, TheHerosDeathLosesAndLeavesHisBody) {
    scene();
    StatsD& creature = fighter("Creature", StatsD::Type::normal, "TeamA", {0, 0, 1});
    t.step();
    AdministratorDungeon::addEnemy(hero->transform(), "TeamB");
    creature.readyA = false;
    hero->takeDamage(1e6f, 1, 0, creature.transform(), {});
    EXPECT_EQ(hero->state, StatsD::State::Death);
    EXPECT_TRUE(AdministratorDungeon::TeamB.empty());
    EXPECT_FALSE(AdministratorDungeon::movePlayer);
    // The damage is far more than his life, yet the bar ends at exactly 0 and does not go
    // negative.
    EXPECT_EQ(a->Life->sizeDelta.x, 0);
    t.run(2.9);
    // The city is asked for between 2.9 and 3.1 s after the death, so a change to that delay must
    // keep within these two checks.
    EXPECT_EQ(requested(), "");
    EXPECT_TRUE(hero->myCollider->enabled());
    // Creatures are removed 10 s after they die. For the hero no such removal may be pending, and
    // his collider stays on.
    EXPECT_FALSE(hero->isInvoking(&Fighter::destroyThis));
    t.run(0.2);
    EXPECT_EQ(requested(), "CityA");
}

}  // namespace
