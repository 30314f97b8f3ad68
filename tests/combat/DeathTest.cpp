// A fighter's death: what happens to the body, the side's list and the raid gold, and the report to the
// owner by command and rank.
#include <functional>

#include "CombatFixture.h"
#include "core/LoadingPanel.h"
#include "core/Variables.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/GuardsArmy.h"
#include "raid/MainArmy.h"
#include "raid/dialoguesDeath.h"

using namespace zd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zd::testing::CombatTest;

namespace {

// Adds to the shared fixture a way to kill at once and a way to lay out posts. The tests create
// fighters, step once, enter the victim in its side's list, kill it, and check what changes at
// once. Delayed effects are then checked by running the clock to just before and just after the
// moment they are due.
class DeathTest : public CombatTest {
protected:
    // The death is handled inside the call: the tests read the state, the lists and the gold right
    // after it, with no step between. The killer's transform is passed as the source of the blow.
    void kill(Stats& victim, Stats& killer) { victim.takeDamage(1000, 1, 0, killer.transform(), {}); }

    // The posts stand one unit apart along x and are named by prefix and index, so posts(3, "G")
    // gives G0 at x = 0 to G2 at x = 2. A check can then tell by reference which post a survivor
    // was given.
    std::vector<Ref<Transform>> posts(int n, const std::string& prefix) {
        std::vector<Ref<Transform>> out;
        for (int i = 0; i < n; ++i) out.push_back(post({float(i), 0, 0}, prefix + std::to_string(i)));
        return out;
    }
};

TEST_F(DeathTest, AFallenFighterLeavesItsSideAndItsBodyGoesTenSecondsLater) {
    Stats& victim = fighter("Knight", "TeamA");
    Stats& killer = fighter("Korlan", "TeamB", {0, 0, 1});
    t.step();
    AdministratorRansak::addEnemy(victim.transform(), "TeamA");
    // Confirms that the victim was listed, without which the empty list after the kill would prove
    // nothing.
    ASSERT_EQ(AdministratorRansak::TeamA.size(), 1u);
    kill(victim, killer);
    EXPECT_EQ(victim.state, Stats::State::Death);
    EXPECT_THAT(AdministratorRansak::TeamA, IsEmpty());
    // A dead fighter's target is its own transform rather than null, so a check for a missing
    // target does not detect death.
    EXPECT_EQ(victim.target.get(), victim.transform());
    EXPECT_TRUE(victim.animator->GetBool("Death"));
    EXPECT_FALSE(victim.agent->enabled());
    EXPECT_FALSE(victim.myCollider->enabled());
    EXPECT_FALSE(victim.lifeBar->enabled());
    // Compared as a total, so it relies on the gold standing at 0 when the test begins. The route
    // test below compares differences because its gold adds up from row to row.
    EXPECT_FLOAT_EQ(AdministratorRansak::gold, 12);
    // The death cry 0.1 s later, at the volume after those of the hits and the cries.
    AudioRecord::get().clear();
    // The two runs bracket the cry's delay: silence at 0.08 s, the sound by 0.13 s.
    t.run(0.08);
    EXPECT_THAT(sounds(), IsEmpty());
    t.run(0.05);
    EXPECT_THAT(sounds(), ElementsAre("death0 x4"));
    // The Ref turns false once the object is destroyed. The victim reference gives no such sign
    // and must not be used after that.
    Ref<GameObject> body = victim.gameObject();
    // Counting the 0.13 s already run, the body is still there at 9.83 s and gone at 10.03 s.
    t.run(9.7);
    EXPECT_TRUE(body);
    t.run(0.2);
    EXPECT_FALSE(body);
}

// The hero is marked by three things set before the kill: the player rank, the main command and
// being the admin's PlayerB. His death leaves his side's list like any other, but it also drops
// the camera flag and asks for a scene 3 s later.
TEST_F(DeathTest, TheHerosDeathStartsTheDefeatAndHisBodyStays) {
    Stats& hero = fighter("Hero", "TeamB");
    hero.rank = Stats::Rank::player;
    hero.Commander = Stats::Command::main;
    admin->PlayerB = hero.gameObject();
    // What the defeat leaves the map with: the HUD bars and the loading panel. The city it asks for reads
    // longer than the test, so the map stays.
    admin->guiMain = t.create("Top");
    admin->guiMainB = t.create("Bottom");
    admin->guiLoad = t.create("Loading");
    admin->guiLoad->AddComponent<Image>();
    // The panel's list takes the address of this local, so it has to stay in scope while the clock
    // runs.
    Sprite picture;
    admin->imgsLoad = {&picture};
    admin->textLoading = t.create("Percent")->AddComponent<Text>();
    // The test runs 11.05 s after the kill, about 1100 frames even at 100 frames a second, so a
    // load of 100000 frames cannot finish and replace the map before the body is checked.
    t.engine().sceneLoadFrames = 100000;
    // This is static and could still hold a load from an earlier test, which would make the checks
    // on it meaningless.
    LoadingPanel::lastLoad = nullptr;
    Stats& killer = fighter("Knight", "TeamA", {0, 0, 1});
    t.step();
    AdministratorRansak::addEnemy(hero.transform(), "TeamB");
    kill(hero, killer);
    EXPECT_EQ(hero.state, Stats::State::Death);
    EXPECT_FALSE(AdministratorRansak::strCamera);
    EXPECT_THAT(AdministratorRansak::TeamB, IsEmpty());
    // Unlike the ordinary fighter above, whose collider is switched off at death, the hero keeps
    // his.
    EXPECT_TRUE(hero.myCollider->enabled());
    Ref<GameObject> body = hero.gameObject();
    // No load has been asked for at 2.9 s, and one has by 3.05 s, which brackets a delay of 3 s.
    t.run(2.9);
    EXPECT_FALSE(LoadingPanel::lastLoad);
    t.run(0.15);
    ASSERT_TRUE(LoadingPanel::lastLoad);
    EXPECT_EQ(LoadingPanel::lastLoad->scene, "CityA");
    // This brings the time to 11.05 s, past the 10 s after which an ordinary body is removed.
    t.run(8);
    EXPECT_TRUE(body);
}

// Each death reports to its owner by command, or by rank when no owner holds it.
TEST_F(DeathTest, WarnDeathReportsByCommandAndRank) {
    // One row of the table. The loop applies command, rank and type to the victim before setup,
    // which builds the owner around the two fighters. The check runs right after the kill and may
    // run the clock further for delayed effects.
    struct Route {
        const char* name;
        Stats::Command command;
        Stats::Rank rank;
        int type;
        float gold;  // raid gold the death adds
        std::function<void(Stats& victim, Stats& other)> setup;
        std::function<void(Stats& victim, Stats& other)> check;
    };
    // Setup and check are separate lambdas that capture by reference, so they share the owner
    // through these pointers. A setup that needs an owner makes a new one, and the pointer then
    // refers to that row's object.
    GuardsArmy* troop = nullptr;
    Army* column = nullptr;
    Castel* castle = nullptr;
    MainArmy* army = nullptr;
    // An army without a roster: its own start, which spawns the roster's army, stays off.
    auto playerArmy = [&] {
        MainArmy* a = t.create("MainArmy")->AddComponent<MainArmy>();
        a->setEnabled(false);
        a->center = posts(4, "MC");
        return a;
    };
    // A troop without a roster: its own start, which musters the roster's knights and counts its place, stays off.
    auto guardTroop = [&] {
        GuardsArmy* g = t.create("Guards")->AddComponent<GuardsArmy>();
        g->setEnabled(false);
        return g;
    };
    dialoguesDeath* box = nullptr;
    // The loop fills these in just before the kill. Places and gems carry over from row to row, so
    // the checks compare against these values and not against fixed totals.
    int placesBefore = 0;
    int gemsBefore = 0;
    // The dialogue box is given the raw pointer, so the sprite is owned here, outside the lambdas,
    // and outlives the row that uses it.
    auto portrait = std::make_unique<Sprite>();

    const Route routes[] = {
        {"guards with units left", Stats::Command::guards, Stats::Rank::soldier, 0, 12,
         [&](Stats& v, Stats& o) {
             troop = guardTroop();
             troop->numbers = posts(3, "G");
             troop->views = posts(6, "GV");
             troop->warriors = {&v, &o};
             AdministratorRansak::GuardArmys = {troop};
             // The owner is reached through this object. The row never sets the victim's guards
             // field, yet the check finds the troop there after the death.
             v.command = troop->gameObject();
         },
         [&](Stats& v, Stats& o) {
             EXPECT_EQ(v.guards.get(), troop);
             ASSERT_EQ(troop->warriors.size(), 1u);
             EXPECT_EQ(troop->warriors[0].get(), &o);
             // The survivor was second and is now first, so it takes post and view 0. Combat is
             // the state that makes an idle fighter search and, finding nobody, walk to its new
             // post.
             EXPECT_EQ(o.number, troop->numbers[0]);
             EXPECT_EQ(o.view, troop->views[0]);
             EXPECT_EQ(o.state, Stats::State::Combat);
             EXPECT_EQ(AdministratorRansak::GuardArmys.size(), 1u);
         }},
        {"guards wiped out", Stats::Command::guards, Stats::Rank::soldier, 0, 12,
         [&](Stats& v, Stats&) {
             troop = guardTroop();
             troop->warriors = {&v};
             AdministratorRansak::GuardArmys = {troop};
             v.command = troop->gameObject();
         },
         [&](Stats&, Stats&) {
             EXPECT_THAT(AdministratorRansak::GuardArmys, IsEmpty());
             // The troop leaves the list at once, but the place is counted later: not yet at 5.9
             // s, done by 6.1 s.
             t.run(5.9);
             EXPECT_EQ(AdministratorRansak::placesB, placesBefore);
             t.run(0.2);
             EXPECT_EQ(AdministratorRansak::placesB, placesBefore + 1);
             Ref<GameObject> anchor = troop->gameObject();
             // At 12.1 s after the death the troop's object is gone too. The victim's own body
             // went at 10 s, so the check must not touch the victim by then.
             t.run(6);
             EXPECT_FALSE(anchor);
         }},
        {"attack column", Stats::Command::army, Stats::Rank::soldier, 0, 12,
         [&](Stats& v, Stats& o) {
             column = t.create("Column")->AddComponent<Army>();
             column->numbers = posts(3, "A");
             column->views = posts(6, "AV");
             // Here the victim is last, so the survivor's index stays 0. It is still given its
             // post and put into Combat.
             column->warriors = {&o, &v};
             AdministratorRansak::Armies = {column};
             v.command = column->gameObject();
         },
         [&](Stats&, Stats& o) {
             ASSERT_EQ(column->warriors.size(), 1u);
             EXPECT_EQ(o.number, column->numbers[0]);
             EXPECT_EQ(o.state, Stats::State::Combat);
             EXPECT_EQ(AdministratorRansak::Armies.size(), 1u);
         }},
        {"attack column wiped out", Stats::Command::army, Stats::Rank::soldier, 0, 12,
         [&](Stats& v, Stats&) {
             column = t.create("Column")->AddComponent<Army>();
             column->warriors = {&v};
             AdministratorRansak::Armies = {column};
             v.command = column->gameObject();
         },
         [&](Stats&, Stats&) {
             EXPECT_THAT(AdministratorRansak::Armies, IsEmpty());
             Ref<GameObject> anchor = column->gameObject();
             // The column's object outlasts the fallen body: it is still there at 11.9 s and gone
             // by 12.1 s.
             t.run(11.9);
             EXPECT_TRUE(anchor);
             t.run(0.2);
             EXPECT_FALSE(anchor);
         }},
        {"castle defender", Stats::Command::castel, Stats::Rank::soldier, 0, 12,
         [&](Stats& v, Stats&) {
             castle = t.create("Castle")->AddComponent<Castel>();
             castle->setEnabled(false);  // a castle without a map: its own start stays off
             castle->Team = "TeamB";
             // The replacement is drawn from this count: it stays 2 at 0.45 s and is 1 at 0.55 s.
             // The defender total, by contrast, drops from 5 to 4 at the moment of death.
             castle->warriorsIn = 2;
             castle->warriorsOut = 3;
             castle->warriors = {&v};
             castle->warriorsType = {AssetReference("Knight")};
             castle->door = post({0, 0, 8});
             AdministratorRansak::defenders = 5;
             v.command = castle->gameObject();
             v.number = post({4, 0, 4});
         },
         [&](Stats&, Stats&) {
             EXPECT_THAT(castle->warriors, IsEmpty());
             EXPECT_EQ(AdministratorRansak::defenders, 4);
             // Only a castle whose panel is open becomes the panel's castle.
             EXPECT_EQ(AdministratorRansak::clickedCastel.get(), nullptr);
             // The replacement comes 0.5 s later, through the sequence on the castle.
             t.run(0.45);
             EXPECT_EQ(castle->warriorsIn, 2);
             t.run(0.1);
             EXPECT_EQ(castle->warriorsIn, 1);
             EXPECT_FLOAT_EQ(castle->time, 0);
         }},
        {"companion", Stats::Command::player, Stats::Rank::hero, 0, 12,
         [&](Stats& v, Stats& o) {
             army = playerArmy();
             // With the player command the rank picks the list: a hero is removed from the
             // companions, a soldier or skeleton from warriorsPlayer.
             army->companionsPlayer = {&o, &v};
         },
         [&](Stats&, Stats& o) {
             ASSERT_EQ(army->companionsPlayer.size(), 1u);
             EXPECT_EQ(army->companionsPlayer[0].get(), &o);
         }},
        {"korlan troop", Stats::Command::player, Stats::Rank::soldier, 2, 0,
         [&](Stats& v, Stats& o) {
             army = playerArmy();
             army->numbers = posts(3, "M");
             army->views = posts(6, "MV");
             army->warriorsPlayer = {&v, &o};
             // The roster keeps its numbers as strings. A victim of type 2 is counted in entry 1,
             // which goes from "3" to "2", while the army total goes from 4 to 3. This death adds
             // no raid gold.
             Warriors::zidadozLevels[1] = "1";
             Warriors::zidadozWarriors[1] = "3";
             Warriors::army = 4;
         },
         [&](Stats&, Stats& o) {
             EXPECT_EQ(Warriors::zidadozWarriors[1], "2");
             EXPECT_EQ(Warriors::army, 3);
             ASSERT_EQ(army->warriorsPlayer.size(), 1u);
             EXPECT_EQ(o.number, army->numbers[0]);
         }},
        {"korlan troop on difficulty 3", Stats::Command::player, Stats::Rank::soldier, 2, 0,
         [&](Stats& v, Stats& o) {
             army = playerArmy();
             // On difficulty 3 the first survivor is placed at post 6 instead of post 0, so the
             // army needs at least seven posts here. An entry that runs out reads "0", not an
             // empty string.
             army->numbers = posts(8, "M");
             army->views = posts(6, "MV");
             army->warriorsPlayer = {&v, &o};
             Warriors::zidadozLevels[1] = "1";
             Warriors::zidadozWarriors[1] = "1";
             Variables::difficulty = 3;
         },
         [&](Stats&, Stats& o) {
             EXPECT_EQ(Warriors::zidadozWarriors[1], "0");
             EXPECT_EQ(o.number, army->numbers[6]);
             // The difficulty is static and would otherwise leak into later rows and tests. The
             // checks above are EXPECTs, so this line is reached even when one of them fails.
             Variables::difficulty = 1;
         }},
        {"skeleton", Stats::Command::player, Stats::Rank::skeleton, 0, 12,
         [&](Stats& v, Stats&) {
             army = playerArmy();
             army->warriorsPlayer = {&v};
             // A skeleton shares the soldiers' list but has its own counter. Its death lowers that
             // counter and the army total, both from 2 to 1, and it pays the usual 12 gold where a
             // roster soldier pays none.
             army->skeletons = 2;
             Warriors::army = 2;
         },
         [&](Stats&, Stats&) {
             EXPECT_EQ(army->skeletons, 1);
             EXPECT_EQ(Warriors::army, 1);
             EXPECT_THAT(army->warriorsPlayer, IsEmpty());
         }},
        {"boss while the mission pays", Stats::Command::retreat, Stats::Rank::boss, 0, 12,
         [&](Stats&, Stats&) { AdministratorRansak::mission = 4; },
         [&](Stats&, Stats&) {
             // Mission 4 is reset to 0 and 50 gems are paid. The next row shows that a mission
             // already at 0 pays the same 50.
             EXPECT_EQ(AdministratorRansak::mission, 0);
             EXPECT_EQ(admin->gems, gemsBefore + 50);
         }},
        {"boss of a paid mission", Stats::Command::main, Stats::Rank::boss, 0, 12,
         [&](Stats&, Stats&) { AdministratorRansak::mission = 0; },
         [&](Stats&, Stats&) { EXPECT_EQ(admin->gems, gemsBefore + 50); }},
        {"boss of another mission", Stats::Command::free, Stats::Rank::boss, 0, 12,
         [&](Stats&, Stats&) { AdministratorRansak::mission = 1; },
         [&](Stats&, Stats&) {
             // Mission 1 neither pays nor is reset, so a boss's death alone does not earn the
             // gems.
             EXPECT_EQ(AdministratorRansak::mission, 1);
             EXPECT_EQ(admin->gems, gemsBefore);
         }},
        {"captain with last words", Stats::Command::free, Stats::Rank::captain, 0, 12,
         [&](Stats& v, Stats&) {
             box = t.create("Box")->AddComponent<dialoguesDeath>();
             box->condition = "d1";  // kept on the map's first step at the first difficulty
             AdministratorRansak::difficulties.at(std::size_t(admin->level)) = "1";
             Variables::difficulty = 1;
             box->guiDialigue = t.create("Panel");
             box->guiDialigue->SetActive(false);
             box->buttonOk = t.create("Ok");
             box->buttonNext = t.create("Next");
             box->dialogue = {"captain1"};
             box->dialogueAd = {clip("hurt0")};
             box->picture = box->guiDialigue->AddComponent<Image>();
             box->pictures = {portrait.get()};
             box->audioSours = box->gameObject()->AddComponent<AudioSource>();
             // Starts closed, with its panel inactive, so that the open state seen after the kill
             // can only come from the death.
             box->closed = true;
             v.dialogue = box;
         },
         [&](Stats&, Stats&) {
             EXPECT_FALSE(box->closed);
             EXPECT_TRUE(box->guiDialigue->activeSelf());
             // The dialogue has a single line, so there is nothing to page to: Ok is shown and
             // Next is hidden.
             EXPECT_TRUE(box->buttonOk->activeSelf());
             EXPECT_FALSE(box->buttonNext->activeSelf());
             EXPECT_EQ(box->picture->sprite.get(), portrait.get());
             t.run(0.25);
             EXPECT_EQ(box->guiDialigue->transform()->localScale, (Vector3{1, 1, 0}));
             // At 7.25 s the clock is past the 6 s after which a captain without last words has
             // his place counted, so the unchanged count shows that an open box holds it back.
             t.run(7);
             EXPECT_EQ(AdministratorRansak::placesB, placesBefore);  // the box's close counts it
         }},
        {"captain without last words", Stats::Command::retreat, Stats::Rank::captain, 0, 12, [&](Stats&, Stats&) {},
         [&](Stats&, Stats&) {
             // With no dialogue set, the place is counted on the same 6 s delay as for a wiped-out
             // troop.
             t.run(5.9);
             EXPECT_EQ(AdministratorRansak::placesB, placesBefore);
             t.run(0.2);
             EXPECT_EQ(AdministratorRansak::placesB, placesBefore + 1);
         }},
        {"a unit of no owner", Stats::Command::free, Stats::Rank::soldier, 0, 12, [&](Stats&, Stats&) {},
         [&](Stats&, Stats&) {
             // Runs past that 6 s delay to show that an ordinary soldier without an owner never
             // adds a place, though it still pays its gold and leaves the list.
             t.run(7);
             EXPECT_EQ(AdministratorRansak::placesB, placesBefore);
         }},
    };

    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        Stats& victim = fighter("Victim", "TeamA");
        victim.Commander = r.command;
        victim.rank = r.rank;
        victim.type = r.type;
        Stats& other = fighter("Other", "TeamA", {5, 0, 5});
        Stats& killer = fighter("Killer", "TeamB", {0, 0, 1});
        // Setup comes before the step, so that owners switched off in it never run their start and
        // the fighters begin with their command and posts in place.
        r.setup(victim, other);
        // The victim's body goes 10 s after its death, possibly within a route's check.
        const std::vector<Ref<GameObject>> objects{victim.gameObject(), other.gameObject(), killer.gameObject()};
        t.step();
        AdministratorRansak::addEnemy(victim.transform(), "TeamA");
        AdministratorRansak::addEnemy(other.transform(), "TeamA");
        // The starting values are read after setup and the step, immediately before the kill, so
        // the differences hold the effects of this death alone.
        const float gold = AdministratorRansak::gold;
        placesBefore = AdministratorRansak::placesB;
        gemsBefore = admin->gems;
        kill(victim, killer);
        EXPECT_FLOAT_EQ(AdministratorRansak::gold - gold, r.gold);
        // A failure here ends the whole test, since the next line reads the first entry. An ASSERT
        // inside a row's check leaves just that lambda, and the loop goes on to clean up.
        ASSERT_EQ(AdministratorRansak::TeamA.size(), 1u);
        EXPECT_EQ(AdministratorRansak::TeamA[0].get(), other.transform());
        r.check(victim, other);
        for (const Ref<GameObject>& go : objects) Destroy(go);
        // The surviving fighter is still listed, and the next row expects exactly its own two
        // entries before the kill. The step after this lets the destruction take effect before new
        // fighters are made.
        AdministratorRansak::TeamA.clear();
        t.step();
    }
}

}  // namespace
