// The player's army: the spawn order and posts at the start, the follow distance by army size, the posts
// after a death, the rebuild at a building's door and the forge and market bonuses of late members.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidContent.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/MainArmy.h"
#include "raid/PortalR.h"
#include "raid/Warriors.h"

using namespace zd;
using ::testing::ElementsAreArray;
using zd::testing::TempDir;

namespace {

// The inside of a JSON array without its brackets: posts("View", 2) gives the objects View0 and
// View1 with a comma between them, and 0 gives an empty text.
std::string posts(const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? ", " : "") + "{\"name\": \"" + prefix + std::to_string(i) + "\"}";
    return out;
}

// References to the children that posts() makes under Army. Prefix and count must match those
// given to posts(), or a reference has no object to point to.
std::string paths(const std::string& prefix, int n) {
    return zd::testing::pathList("Army", prefix, n);
}

// The smallest scene an army can run in: 24 posts, 6 facing markers and 4 centres, with separate
// pairs of companion posts, E and D, that the tests tell apart by difficulty. The tests find
// objects by these names, so renaming one here breaks them.
std::string armyScene() {
    return R"({"objects": [
      {"name": "Admin", "components": [{"type": "AdministratorRansak", "textAttackers": "Canvas/Attackers",
                                        "pointPlayer": "PointPlayer"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Attackers", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "PointPlayer"},
      {"name": "Door", "position": [40, 0, 40]},
      {"name": "Portal", "components": [{"type": "PortalR", "skeleton": "Sk"}]},
      {"name": "Roster", "components": [)" +
           zd::testing::rosterComponent() + R"(]},
      {"name": "Army", "components": [{"type": "MainArmy", "numbers": )" +
           paths("Post", 24) + ", \"views\": " + paths("View", 6) + ", \"center\": " + paths("Center", 4) +
           ", \"companionsNumberE\": " + paths("CompE", 2) + ", \"companionsViewE\": " + paths("CompViewE", 2) +
           ", \"companionsNumberD\": " + paths("CompD", 2) + ", \"companionsViewD\": " + paths("CompViewD", 2) +
           R"(}], "children": [)" + posts("Post", 24) + ", " + posts("View", 6) + ", " + posts("Center", 4) + ", " +
           posts("CompE", 2) + ", " + posts("CompViewE", 2) + ", " + posts("CompD", 2) + ", " + posts("CompViewD", 2) +
           "]}]}";
}

// The files are written on the first call and shared by all the tests of the fixture. Both statics
// live until the program ends, so the folder outlasts each engine that reads from it.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        // Template names count the troop types from 1, while InstansiateKorlan takes the type from
        // 0: its 0 is Z1.
        for (int type = 1; type <= 7; ++type)
            d.write("templates/Z" + std::to_string(type) + ".json",
                    zd::testing::fighterTemplate("Z" + std::to_string(type), 0));
        for (int i = 0; i < 10; ++i)
            d.write("templates/C" + std::to_string(i) + ".json",
                    zd::testing::fighterTemplate("C" + std::to_string(i), 1));
        d.write("templates/Sk.json", zd::testing::fighterTemplate("Sk", 5));
        d.write("scenes/Army.json", armyScene());
        return true;
    }();
    return d;
}

// One member as it joined: when, which template, its post and facing marker.
struct Joined {
    std::string name, number, view;
    double at = 0;
};

// A test calls open() to write the save and load the scene, then watch() to step the engine and
// record who joins. watch() reads the army that open() stores, so open() must come first.
class MainArmyTest : public zd::testing::EngineTest {
protected:
    // content() runs before the base class is built, so the templates and the scene exist when the
    // engine gets its options.
    MainArmyTest() : EngineTest(content().options()) {}
    void TearDown() override {
        EngineTest::TearDown();
        // The city, the difficulty and the troop count are static and would otherwise carry over
        // into the next test.
        zd::testing::resetGameStatics();
    }

    // The city's army keys; the map starts and runs until the army has spawned.
    MainArmy& open(int difficulty, const std::string& warriors, const std::string& priority = "1,2,3,4,5,6,7",
                   int companion1 = 2, int companion2 = 5) {
        // The texts hold one number for each troop type from 1 to 7. With warriors 5,0,2,0,0,0,0
        // the city has five of type 1 and two of type 3; the priority lists the types in the order
        // they spawn.
        PlayerData::SetString("AkorlansLevels", "1,1,1,1,1,1,1");
        PlayerData::SetString("AkorlansPriority", priority);
        PlayerData::SetString("AkorlansWarriors", warriors);
        PlayerData::SetInt("AarmySize", 18);
        PlayerData::SetInt("AknightsLevel", 1);
        PlayerData::SetInt("playerLevel", 1);
        PlayerData::SetInt("companion1", companion1);
        PlayerData::SetInt("companion2", companion2);
        // The leading A of the army keys above is this city, so it has to be set before the scene
        // loads and the army reads them.
        Variables::cityD = "A";
        Variables::difficulty = difficulty;
        Variables::frames = 100;  // 0.01 s frames, so the 0.02 s gaps show
        t.engine().loadScene("Army");
        army = t.engine().find("Army")->GetComponent<MainArmy>();
        return *army;
    }

    // Runs for `seconds`, noting every member as it joins a list.
    std::vector<Joined> watch(double seconds) {
        std::vector<Joined> out;
        // Counting starts at the present sizes, so only members who join during this call are
        // reported. A count never goes down, so a member must not leave a list while it is being
        // watched.
        std::size_t companions = army->companionsPlayer.size(), troops = army->warriorsPlayer.size();
        const double end = Time::time + seconds;
        while (Time::time < end) {
            t.step();
            // A list can grow by several members in one frame; they then all get the same time,
            // that of the step just made.
            auto note = [&](const std::vector<Ref<Stats>>& list, std::size_t& seen) {
                for (; seen < list.size(); ++seen) {
                    const Stats& s = *list[seen];
                    out.push_back(
                        {s.gameObject()->name, s.number->gameObject()->name, s.view->gameObject()->name, Time::time});
                }
            };
            // Companions are noted before troops, which settles the order of those who join in the
            // same frame.
            note(army->companionsPlayer, companions);
            note(army->warriorsPlayer, troops);
        }
        return out;
    }

    // The field is a pointer to a member, so one helper serves the names, the posts and the facing
    // markers.
    static std::vector<std::string> names(const std::vector<Joined>& j, std::string Joined::*field) {
        std::vector<std::string> out;
        for (const Joined& e : j) out.push_back(e.*field);
        return out;
    }
    // There is one gap fewer than there are members, and none for an empty list or a single
    // member.
    static std::vector<double> gaps(const std::vector<Joined>& j) {
        std::vector<double> out;
        for (std::size_t i = 1; i < j.size(); ++i) out.push_back(j[i].at - j[i - 1].at);
        return out;
    }
    std::string attackers() { return t.engine().find("Attackers")->GetComponent<Text>()->text; }
    Transform* post(const std::string& name) { return t.engine().find(name)->transform(); }

    MainArmy* army = nullptr;
};

// The tolerance is a little over half of the 0.01 s frame: a gap of 0.02 that came one frame early
// or late is off by 0.01 and fails. An empty list passes, so the number of members has to be
// checked separately.
MATCHER_P(AllNear, value, "") {
    for (double g : arg)
        if (std::abs(g - value) > 0.006) return false;
    return true;
}

TEST_F(MainArmyTest, CompanionsThenTroopsByPriorityOnTheirPosts) {
    // Type 3 first, then type 1: slots run on across types and the facing markers wrap after six.
    open(1, "5,0,2,0,0,0,0", "3,1,2,4,5,6,7");
    EXPECT_EQ(AdministratorRansak::ArmyZidadoz.get(), army->transform());
    EXPECT_EQ(AdministratorRansak::mainArmy.get(), army);
    const std::vector<Joined> joined = watch(1);
    EXPECT_THAT(names(joined, &Joined::name), ElementsAreArray({"C2", "C5", "Z3", "Z3", "Z1", "Z1", "Z1", "Z1", "Z1"}));
    EXPECT_THAT(names(joined, &Joined::number),
                ElementsAreArray({"CompE0", "CompE1", "Post0", "Post1", "Post2", "Post3", "Post4", "Post5", "Post6"}));
    EXPECT_THAT(names(joined, &Joined::view), ElementsAreArray({"CompViewE0", "CompViewE1", "View0", "View1", "View2",
                                                                "View3", "View4", "View5", "View0"}));
    // This includes the gap between the last companion and the first troop, so the two groups
    // spawn as one steady sequence.
    EXPECT_THAT(gaps(joined), AllNear(0.02));
    for (const Ref<Stats>& m : army->warriorsPlayer) {
        EXPECT_EQ(m->Commander, Stats::Command::player);
        EXPECT_EQ(m->command.get(), army->gameObject());
        EXPECT_EQ(m->transform()->parent(), post("PointPlayer"));
    }
    EXPECT_EQ(army->warriorsPlayer[0]->type, 3);
    EXPECT_EQ(army->warriorsPlayer[2]->type, 1);
    // Five of type 1 and two of type 3. The two companions are not in the count, and the 18 below
    // is the saved army size.
    EXPECT_EQ(Warriors::army, 7);
    EXPECT_EQ(attackers(), "7/18");
    // Chosen while the army was still empty, and kept until a death or an exit.
    EXPECT_EQ(AdministratorRansak::ArmyZidadozCenter.get(), post("Center0"));
    EXPECT_FLOAT_EQ(AdministratorRansak::distance, 2);
    // -1 stands for no purchase yet; 0 already means that the first one was made.
    EXPECT_EQ(army->forge, -1);
    EXPECT_EQ(army->market, -1);
    EXPECT_FALSE(MainArmy::creating);
}

TEST_F(MainArmyTest, DifficultyThreeMarchesCompanionsOnly) {
    open(3, "5,0,2,0,0,0,0");
    const std::vector<Joined> joined = watch(1);
    EXPECT_THAT(names(joined, &Joined::name), ElementsAreArray({"C2", "C5"}));
    EXPECT_THAT(names(joined, &Joined::number), ElementsAreArray({"CompD0", "CompD1"}));
    EXPECT_THAT(names(joined, &Joined::view), ElementsAreArray({"CompViewD0", "CompViewD1"}));
    EXPECT_EQ(Warriors::army, 0);
    // The saved troops stay at home, and the text drops the army size as well: 0 and not 0/18.
    EXPECT_EQ(attackers(), "0");
}

TEST_F(MainArmyTest, FollowDistanceByArmySize) {
    struct Case {
        int difficulty, army;
        const char* center;
        float distance;
    };
    // The pairs 6 and 7, 12 and 13, 18 and 19 lie on both sides of each step. On difficulty 3 the
    // size makes no difference: 19 still gives the nearest centre and a distance of 2.
    const Case cases[] = {
        {1, 0, "Center0", 2},  {1, 6, "Center0", 2},  {1, 7, "Center1", 2.5f},  {1, 12, "Center1", 2.5f},
        {1, 13, "Center2", 3}, {1, 18, "Center2", 3}, {1, 19, "Center3", 3.5f}, {2, 24, "Center3", 3.5f},
        {3, 12, "Center0", 2}, {3, 19, "Center0", 2},
    };
    // The army is empty and stays so. The distance follows the static count and not the list, so
    // the loop can set any size without spawning troops.
    open(1, "0,0,0,0,0,0,0");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + "/" + std::to_string(c.army));
        Variables::difficulty = c.difficulty;
        Warriors::army = c.army;
        army->updateDistance();
        EXPECT_EQ(AdministratorRansak::ArmyZidadozCenter.get(), post(c.center));
        EXPECT_FLOAT_EQ(AdministratorRansak::distance, c.distance);
    }
}

// A member dies the way a blow kills it.
void kill(Stats& s) {
    // The damage is far beyond the life of any member here, so a single blow is enough.
    s.takeDamage(1e6f, 0, 0, nullptr, {});
}

TEST_F(MainArmyTest, ADeathReslotsTheRestAndLowersTheCountInMemory) {
    struct Case {
        int difficulty;
        std::vector<std::string> posts;
    };
    // Eight troops less one leaves seven. On difficulty 3 their posts start at Post6 and not
    // Post0, so the new slots run from 6 to 12.
    const Case cases[] = {{1, {"Post0", "Post1", "Post2", "Post3", "Post4", "Post5", "Post6"}},
                          {3, {"Post6", "Post7", "Post8", "Post9", "Post10", "Post11", "Post12"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        open(c.difficulty, "4,4,0,0,0,0,0");
        watch(1);
        if (c.difficulty == 3) {
            // Nothing marches on difficulty 3 but what joins later (skeletons); the same posts serve troops.
            for (int s = 0; s < 8; ++s) army->InstansiateKorlan(s < 4 ? 0 : 1, 6 + s, s % 6, post("Door"));
            // The count is set by hand to the number fielded, so that the death brings it to 7 in
            // both cases.
            Warriors::army = 8;
            watch(0.1);
        }
        ASSERT_EQ(army->warriorsPlayer.size(), 8u);
        // Still the distance chosen for an empty army, although eight troops would call for 2.5.
        // The death below makes the army choose again.
        EXPECT_FLOAT_EQ(AdministratorRansak::distance, 2);
        // The pointer is taken before the blow, because the dead member leaves the list and index
        // 1 then belongs to another.
        Stats* dead = army->warriorsPlayer[1];
        kill(*dead);
        // There is no step between the blow and these checks: the new slots and counts must be in
        // place by the time takeDamage returns.
        std::vector<std::string> taken;
        for (const Ref<Stats>& m : army->warriorsPlayer) taken.push_back(m->number->gameObject()->name);
        EXPECT_THAT(taken, ElementsAreArray(c.posts));
        // The seventh member has slot 6, and 6 modulo the six markers is 0.
        EXPECT_EQ(army->warriorsPlayer[6]->view->gameObject()->name, "View0");
        EXPECT_EQ(Warriors::army, 7);
        // Only the list in memory loses a troop. The saved text keeps its four.
        EXPECT_EQ(Warriors::zidadozWarriors[0], "3");
        EXPECT_EQ(PlayerData::GetString("AkorlansWarriors"), "4,4,0,0,0,0,0");
        if (c.difficulty == 1) {
            EXPECT_EQ(attackers(), "7/18");
            EXPECT_EQ(AdministratorRansak::ArmyZidadozCenter.get(), post("Center1"));
            EXPECT_FLOAT_EQ(AdministratorRansak::distance, 2.5f);
        }
    }
}

TEST_F(MainArmyTest, ARebuildAtTheDoorBringsBackTheFallenCompanionSkeletonsFirst) {
    open(1, "2,0,1,0,0,0,0", "3,1,2,4,5,6,7");
    watch(1);
    // This is C2, which is expected among those who come out again: the rebuild goes by the saved
    // companions and not by who was alive at the door.
    kill(*army->companionsPlayer[0]);
    army->skeletons = 2;  // as a portal hands them out
    Transform* door = post("Door");
    army->enter(door);
    EXPECT_TRUE(army->warriorsPlayer.empty());
    EXPECT_TRUE(army->companionsPlayer.empty());

    army->StartCoroutine(army->Exit(door));
    // A coroutine runs up to its first wait as soon as it is started, so the flag is set before
    // any frame passes.
    EXPECT_TRUE(MainArmy::creating);
    std::vector<bool> creating;
    const std::vector<Joined> joined = [&] {
        std::vector<Joined> all;
        // Six seconds in slices of 0.1 s. After the two companions come five members 0.8 s apart,
        // so the last joins about 4 s in, and the rest is time for the flag to fall.
        for (int i = 0; i < 60; ++i) {
            for (const Joined& j : watch(0.1)) {
                all.push_back(j);
                // The flag is read at the end of the slice in which a member joined, so it has to
                // stay up for a moment even after the last one.
                creating.push_back(MainArmy::creating);
            }
        }
        return all;
    }();
    EXPECT_THAT(names(joined, &Joined::name), ElementsAreArray({"C2", "C5", "Sk", "Sk", "Z3", "Z1", "Z1"}));
    // The skeletons take the first two posts and move the three troops on to Post2, Post3 and
    // Post4.
    EXPECT_THAT(names(joined, &Joined::number),
                ElementsAreArray({"CompE0", "CompE1", "Post0", "Post1", "Post2", "Post3", "Post4"}));
    const std::vector<double> g = gaps(joined);
    EXPECT_NEAR(g[0], 0, 1e-9);  // both companions at once
    EXPECT_THAT(std::vector<double>(g.begin() + 1, g.end()), AllNear(0.8));
    EXPECT_THAT(creating, ::testing::Each(true));
    EXPECT_FALSE(MainArmy::creating);
    for (const Ref<Stats>& m : army->warriorsPlayer)
        EXPECT_LT(Vector3::Distance(m->transform()->position(), door->position()), 1e-3f);
    EXPECT_EQ(Warriors::army, 3);  // the count stands
}

TEST_F(MainArmyTest, ForgeBonusReachesLateMembersBelowTheCounter) {
    open(1, "5,0,0,0,0,0,0");
    watch(1);
    // Two purchases as the forge panel makes them: the first for the hero and the first two companions,
    // the second for the member in slot 0.
    std::vector<float> before;
    // Taken after the members have started, so these are the damages as scaled by their level,
    // with no bonus in them.
    for (const Ref<Stats>& m : army->warriorsPlayer) before.push_back(m->damage);
    const float companion = army->companionsPlayer[0]->damage;
    // A purchase raises the members who are present and then the counter. The counter tells a
    // later member which purchases its slot has missed, so the two must change together.
    for (const Ref<Stats>& c : army->companionsPlayer) c->damage += MainArmy::forgeBonus;
    army->forge = 0;
    army->warriorsPlayer[0]->damage += MainArmy::forgeBonus;
    army->forge = 1;
    EXPECT_FLOAT_EQ(army->companionsPlayer[0]->damage, companion + 5);
    EXPECT_FLOAT_EQ(army->warriorsPlayer[0]->damage, before[0] + 5);
    EXPECT_FLOAT_EQ(army->warriorsPlayer[1]->damage, before[1]);

    army->market = 2;
    // A late member gets the bonus when its slot is below the counter. With forge at 1, slot 0
    // qualifies and slot 1 does not; with market at 2 both do.
    army->InstansiateKorlan(0, 0, 0, post("Door"));
    army->InstansiateKorlan(0, 1, 1, post("Door"));
    army->InstansiateCompanions(2, 0, post("Door"));
    // The bonus is added only once the new members have started, so the engine has to run before
    // they are measured.
    watch(1);
    ASSERT_EQ(army->warriorsPlayer.size(), 7u);
    // The five members from the start hold indices 0 to 4, so the two late ones are at 5 and 6.
    const Stats& slot0 = *army->warriorsPlayer[5];
    const Stats& slot1 = *army->warriorsPlayer[6];
    EXPECT_FLOAT_EQ(slot0.damage, before[0] + 5);
    EXPECT_FLOAT_EQ(slot1.damage, before[0]);
    // A companion (slot -1) gets every bonus once its first purchase was made.
    EXPECT_FLOAT_EQ(army->companionsPlayer[2]->damage, companion + 5);
    EXPECT_FLOAT_EQ(army->companionsPlayer[2]->defense, army->companionsPlayer[1]->defense + 4);
    EXPECT_FLOAT_EQ(slot1.defense, army->warriorsPlayer[1]->defense + 4);
}

TEST_F(MainArmyTest, ABonusWaitsForTheMembersStartAndEndsWithIt) {
    open(1, "0,0,0,0,0,0,0");
    watch(0.1);
    army->forge = 3;
    GameObject* late = t.create("Late");
    // An inactive object does not start its components, which holds the bonus back for as long as
    // the test wants.
    late->SetActive(false);
    Stats* s = late->AddComponent<Stats>();
    s->damage = 10;
    army->StartCoroutine(army->addBonus(s, 0));
    // Long enough for looks at about 0.5, 1 and 1.5 s, so the bonus is held back more than once.
    t.run(1.6);
    EXPECT_FLOAT_EQ(s->damage, 10);  // not started yet: looked at again every 0.5 s
    late->SetActive(true);
    t.run(0.6);
    // 10 x 1.1 + 5 = 16. A bonus added before the start would have been scaled too, giving 15 x
    // 1.1 = 16.5.
    EXPECT_FLOAT_EQ(s->damage, 10 * 1.1f + 5);  // its own start scaled it first

    GameObject* gone = t.create("Gone");
    gone->SetActive(false);
    army->StartCoroutine(army->addBonus(gone->AddComponent<Stats>(), 0));
    Destroy(gone);
    // The member is destroyed while its bonus still waits. The wait has to end by itself at one of
    // the next looks; the test passes if the run gets through them.
    t.run(1.1);
}

}  // namespace

namespace {

// Apart on the ground: the hero, and so the anchor and its posts, stand higher than the troops' feet.
float flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// The first map as the game ships it, with a city that has troops and two companions.
class FirstMapArmy : public zd::testing::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        zd::testing::resetGameStatics();
    }
};

TEST_F(FirstMapArmy, MarchesOutOfTheShippedTemplatesAndFollowsTheHero) {
    Variables::cityD = "A";
    Variables::difficulty = 1;
    PlayerData::SetString("AkorlansLevels", "2,1,1,1,1,1,1");
    PlayerData::SetString("AkorlansPriority", "2,1,3,4,5,6,7");
    // The seven numbers add up to 13, the army size set below, so every troop of the city marches.
    PlayerData::SetString("AkorlansWarriors", "6,2,1,1,1,1,1");
    PlayerData::SetInt("AarmySize", 13);
    PlayerData::SetInt("companion1", 0);
    PlayerData::SetInt("companion2", 9);
    PlayerData::SetInt("playerLevel", 3);
    t.engine().loadScene("Amap0");
    // Time for all 15 members to spawn and walk to their posts, since the checks below expect them
    // standing idle there.
    t.run(5);
    MainArmy& army = *AdministratorRansak::mainArmy;
    ASSERT_EQ(army.warriorsPlayer.size(), 13u);
    ASSERT_EQ(army.companionsPlayer.size(), 2u);
    EXPECT_EQ(AdministratorRansak::admin->textAttackers->text, "13/13");
    for (const Ref<Stats>& m : army.warriorsPlayer) {
        EXPECT_GT(m->energyMax, 0);
        EXPECT_EQ(m->state, Stats::State::Idle) << m->gameObject()->name;
        EXPECT_LT(flat(m->transform()->position(), m->number->position()), 0.2f) << m->gameObject()->name;
    }
    // Priority 2,1 puts the two troops of type 2 at indices 0 and 1, so index 2 is the first of
    // type 1. The saved levels go by type and not by spawn order: type 1 has level 2, type 2 has
    // level 1.
    EXPECT_EQ(army.warriorsPlayer[0]->type, 2);
    EXPECT_EQ(army.warriorsPlayer[0]->level, 1);
    EXPECT_EQ(army.warriorsPlayer[2]->level, 2);

    // The hero walks off; the anchor jumps after him and the formation follows.
    GameObject* hero = AdministratorRansak::admin->PlayerB;
    hero->transform()->setPosition({20, 0, 0});
    AdministratorRansak::playerStats->number->setPosition({20, 0, 0});  // so his AI keeps him there
    t.run(6);
    EXPECT_LT(flat(AdministratorRansak::ArmyZidadoz->position(), {20, 0, 0}), 1e-3f);
    // Index 12 is the last of the 13, so the whole line has spawned and the far end of the
    // formation has moved too.
    EXPECT_LT(flat(army.warriorsPlayer[12]->transform()->position(), army.warriorsPlayer[12]->number->position()),
              0.2f);
}

}  // namespace
