// The duel's opponent side: the draws of the champion's army (companions, troop types, counts, spawn order),
// its spawn as foes, the march to the fight, the per-frame watch over both leaders, the ending and the prize.
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidContent.h"
#include "ScriptedDraws.h"
#include "combat/Stats.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/DuelArmy.h"
#include "raid/Warriors.h"

using namespace zd;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using zd::testing::fighterTemplate;
using zd::testing::pathList;
using zd::testing::rosterComponent;
using zd::testing::TempDir;

namespace {

using Script = zd::testing::ScriptedDraws;

// Joins n objects with a comma between them and none at either end, so the caller adds the
// separators around the list, and n = 0 gives an empty string. The x is shared by the whole group
// and z is the index: ("H", 2, 1) gives H0 at [1, 0, 0] and H1 at [1, 0, 1].
std::string children(const std::string& prefix, int n, int x) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? ", " : "") + "{\"name\": \"" + prefix + std::to_string(i) + "\", \"position\": [" +
               std::to_string(x) + ", 0, " + std::to_string(i) + "]}";
    return out;
}

// The Duel component names its posts by path, so a pathList count must equal the count given to
// children for the same prefix: 24 Post, 6 View, 18 P, 2 H, 2 CompPost, 2 CompView. The fight,
// retreat and start marks stand at different points away from the origin, so a position check can
// tell which order was carried out.
std::string duelScene() {
    return R"({"objects": [
      {"name": "Admin", "components": [{"type": "AdministratorRansak", "PlayerB": "Hero", "PlayerBCracter": "Hero",
         "guiMain": "Canvas/Top", "guiMainB": "Canvas/Bottom", "Life": "Canvas/Top/Life", "Energy": "Canvas/Top/Energy", "guiLoad": "Canvas/Loading",
         "textLoading": "Canvas/Loading/Percent", "imgsLoad": ["Loading1", "Loading2"], "clic": "Click",
         "coins": "RaidCoins"}, {"type": "AudioSource"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Top", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Life", "components": [{"type": "RectTransform"}]},
          {"name": "Energy", "components": [{"type": "RectTransform"}]}]},
        {"name": "Bottom", "components": [{"type": "RectTransform"}]},
        {"name": "Result", "active": false, "scale": [0, 0, 0], "components": [{"type": "RectTransform"}],
         "children": [{"name": "Reward", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "Loading", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}],
         "children": [{"name": "Percent", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
      {"name": "Hero", "tag": "TeamB", "components": [{"type": "Stats", "Foes": "TeamA", "heal": 100,
         "Commander": 6, "rank": 2}, {"type": "Powers"}]},
      {"name": "Mover"}, {"name": "ArmyMover"},
      {"name": "FightA", "position": [0, 0, 10]}, {"name": "FightB", "position": [0, 0, 20]},
      {"name": "RetreatA", "position": [0, 0, 40]}, {"name": "RetreatB", "position": [0, 0, -40]},
      {"name": "StartA", "position": [5, 0, 5]}, {"name": "StartB", "position": [0, 0, -10]},
      {"name": "Spawns", "position": [30, 0, 0], "children": [)" +
           children("P", 18, 0) + ", " + children("H", 2, 1) + R"(]},
      {"name": "Roster", "components": [)" +
           rosterComponent() + R"(]},
      {"name": "Duel", "components": [{"type": "DuelArmy", "duelPlayer": "Champion", "Player": "Hero",
         "guiDuel": "Canvas/Result", "textReward": "Canvas/Result/Reward", "playerN": "Mover",
         "armyPlayer": "ArmyMover", "placeFightA": "FightA", "placeFightB": "FightB", "placeRetreatA": "RetreatA",
         "placeRetreatB": "RetreatB", "placeStartA": "StartA", "placeStartB": "StartB", "lifeBar": "HeroRay",
         "battlecry": "CastleHorn", "numbers": )" +
           pathList("Duel", "Post", 24) + ", \"views\": " + pathList("Duel", "View", 6) +
           ", \"places0\": " + pathList("Spawns", "P", 18) + ", \"placesHero0\": " + pathList("Spawns", "H", 2) +
           ", \"companionsNumber\": " + pathList("Duel", "CompPost", 2) +
           ", \"companionsView\": " + pathList("Duel", "CompView", 2) + R"(}], "children": [)" +
           children("Post", 24, 2) + ", " + children("View", 6, 3) + ", " + children("CompPost", 2, 4) + ", " +
           children("CompView", 2, 5) +
           R"(]},
      {"name": "Champion", "tag": "TeamA", "components": [{"type": "Stats", "Foes": "TeamB", "heal": 300,
         "Commander": 5, "rank": 1}, {"type": "Powers"}]}
    ]})";
}

// Writes the files on the first call and returns the same directory from then on: both variables
// are function statics, and the bool exists so that its initialiser runs the lambda once. d is
// declared first because the lambda writes into it.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        // Troop templates are numbered from 1 for the type indices 0 to 6, so index 3 spawns Z4.
        // Companions below are numbered from 0, so a drawn companion 7 is C7; ten are needed
        // because the draws reach 9.
        for (int type = 1; type <= 7; ++type)
            d.write("templates/Z" + std::to_string(type) + ".json",
                    fighterTemplate("Z" + std::to_string(type), 0, true));
        for (int i = 0; i < 10; ++i)
            d.write("templates/C" + std::to_string(i) + ".json", fighterTemplate("C" + std::to_string(i), 1, true));
        d.write("scenes/Duel.json", duelScene());
        d.write("assets/Sprite.json", R"({"HeroRay": {}, "Loading1": {}, "Loading2": {}})");
        d.write("assets/AudioClip.json", R"({"Click": {"length": 1}, "RaidCoins": {"length": 1},
                                             "CastleHorn": {"length": 2}})");
        d.write("scenes/CityA.json", R"({"objects": []})");
        return true;
    }();
    return d;
}

}  // namespace

// ---- the draws ----

class DuelDraws : public zd::testing::EngineTest {
protected:
    ~DuelDraws() override { zd::testing::resetGameStatics(); }
    // Prepares one draw. The army size is set by hand because these tests call calculateWarriors
    // directly, without stepping a frame. Each call adds a new component, so its lists start from
    // their defaults and not from the previous case.
    DuelArmy& fresh(std::vector<int> active, int size) {
        Warriors::companoinsActive = std::move(active);
        DuelArmy* d = t.add<DuelArmy>("Duel");
        d->size = size;
        return *d;
    }
};

// Checks the ranges asked for as well as the companions that result. This catches a draw that is
// added, dropped or moved even when the outcome happens to be right.
TEST_F(DuelDraws, CompanionsMatchThePlayersAndNeverRepeat) {
    struct Case {
        const char* what;
        std::vector<int> active;
        std::vector<int> answers;  // the companion draws only; one troop type of any kind follows
        std::vector<int> companions;
        std::vector<std::string> asked;
    };
    // The first draw, 0..2, picks the way: 1 draws the companions from 0..5, while 0 and 2 take
    // the plain way. From 0..5, 0 and 1 stand for themselves and 2 to 5 for 6 to 9, so 3 gives 7.
    // A repeated second companion moves up by one, 6 to 7, except that 9 has nothing above it and
    // moves down to 8. The plain way gives 0 for one companion; for two, a further draw sets the
    // order of 0 and 1.
    const Case cases[] = {
        {"none", {}, {}, {}, {}},
        {"one, plain", {4}, {0}, {0}, {"0..2"}},
        {"one, plain at 2", {4}, {2}, {0}, {"0..2"}},
        {"one, drawn 3 is 7", {4}, {1, 3}, {7}, {"0..2", "0..5"}},
        {"two, plain", {4, 5}, {2, 1}, {0, 1}, {"0..2", "0..1"}},
        {"two, plain swapped", {4, 5}, {0, 0}, {1, 0}, {"0..2", "0..1"}},
        {"two, drawn apart", {4, 5}, {1, 0, 4}, {0, 8}, {"0..2", "0..5", "0..5"}},
        {"two, a repeated 1", {4, 5}, {1, 1, 1}, {1, 2}, {"0..2", "0..5", "0..5"}},
        {"two, a repeated 6", {4, 5}, {1, 2, 2}, {6, 7}, {"0..2", "0..5", "0..5"}},
        {"two, a repeated 9", {4, 5}, {1, 5, 5}, {9, 8}, {"0..2", "0..5", "0..5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelArmy& d = fresh(c.active, 6);
        Script s{c.answers};
        s.answers.insert(s.answers.end(), {1, 0});  // one type, the first candidate
        d.calculateWarriors(s.draw());
        EXPECT_EQ(d.companions, c.companions);
        std::vector<std::string> asked = c.asked;
        // With one type, two more ranges follow the companions: how many types, then which of the
        // seven. No offset is asked for, because a single type takes the army whole.
        asked.insert(asked.end(), {"1..3", "0..6"});
        EXPECT_EQ(s.asked, asked);
    }
}

TEST_F(DuelDraws, TypesAreDrawnApartCountedAndSortedByPriority) {
    // Indices 3, 0, 6 with offsets +2 and -1 on an army of 6: 4, 1 and the rest 1; then by priority 1, 2, 6.
    DuelArmy& d = fresh({}, 6);
    // The three middle answers are positions in a list that shrinks as types leave it. From 0 to
    // 6, position 3 takes type 3; from 0, 1, 2, 4, 5, 6 position 0 takes type 0; from 1, 2, 4, 5,
    // 6 position 4 takes type 6. So 1, 2, 4 and 5 remain as candidates.
    Script s{{3, 3, 0, 4, 2, -1}};
    d.calculateWarriors(s.draw());
    EXPECT_EQ(d.types, 3);
    // Two offsets serve three types, since the last type gets what is left of the army and needs
    // no draw.
    EXPECT_THAT(s.asked, ElementsAre("1..3", "0..6", "0..5", "0..4", "-2..2", "-2..2"));
    EXPECT_THAT(d.chosen, ElementsAre(6, 0, 3));
    // The counts move with their types in the sort: type 3 was drawn first with 4 fighters and now
    // stands last, still with 4.
    EXPECT_THAT(d.number, ElementsAre(1, 1, 4));
    EXPECT_THAT(d.candidates, ElementsAre(1, 2, 4, 5));

    // One type takes the whole army with no offset drawn.
    DuelArmy& one = fresh({}, 6);
    Script s1{{1, 5}};
    one.calculateWarriors(s1.draw());
    EXPECT_THAT(s1.asked, ElementsAre("1..3", "0..6"));
    EXPECT_THAT(one.chosen, ElementsAre(5));
    EXPECT_EQ(one.number[0], 6);
}

TEST_F(DuelDraws, CountsOfThreeTypesOnAnArmyOfSix) {
    // Every pair of offsets: the first two get 0 to 4, the last the rest, never below 0.
    for (int a = -2; a <= 2; ++a) {
        for (int b = -2; b <= 2; ++b) {
            SCOPED_TRACE(std::to_string(a) + "," + std::to_string(b));
            DuelArmy& d = fresh({}, 6);
            d.priority = {0, 1, 2, 3, 4, 5, 6};  // keeps the drawn order
            Script s{{3, 0, 0, 0, a, b}};
            d.calculateWarriors(s.draw());
            EXPECT_THAT(d.chosen, ElementsAre(0, 1, 2));
            EXPECT_EQ(d.number[0], 2 + a);
            EXPECT_EQ(d.number[1], 2 + b);
            // The base share is 6 / 3 = 2. With a = b = -2 the counts are 0, 0 and 6. With a = b =
            // 2 they are 4, 4 and 6 - 8 = -2, which is held at 0; the troops then come to 8, so
            // size is no upper bound for them.
            EXPECT_EQ(d.number[2], std::max(0, 2 - a - b));
        }
    }
}

TEST_F(DuelDraws, DefaultPrioritiesOrderEveryTriple) {
    // The full order by type index is 1, 6, 0, 4, 2, 5, 3: any three come out in that relative order.
    const std::vector<int> order = {1, 6, 0, 4, 2, 5, 3};
    auto rank = [&](int type) { return std::find(order.begin(), order.end(), type) - order.begin(); };
    for (int first = 0; first < 7; ++first) {
        for (int second = 0; second < 6; ++second) {
            for (int third = 0; third < 5; ++third) {
                DuelArmy& d = fresh({}, 9);
                // The loops shrink from 7 to 6 to 5 choices along with the candidates, so all 210
                // ordered draws are tried. On an army of 9 the offsets give 4, 2 and 3 fighters,
                // so no type is left empty.
                Script s{{3, first, second, third, 1, -1}};
                d.calculateWarriors(s.draw());
                ASSERT_EQ(d.chosen.size(), 3u);
                EXPECT_LT(rank(d.chosen[0]), rank(d.chosen[1]));
                EXPECT_LT(rank(d.chosen[1]), rank(d.chosen[2]));
            }
        }
    }
}

// ---- the scene ----

class DuelArmyTest : public zd::testing::EngineTest {
protected:
    DuelArmyTest() : EngineTest(content().options()) {}
    // The engine goes down first, while the statics its scene filled are still in place, and the
    // resets follow. lastLoad is cleared on its own: left set, it would let a later check for a
    // load pass without one.
    void TearDown() override {
        EngineTest::TearDown();
        zd::testing::resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
    }

    // Puts the saved game and the globals in place before the scene loads, because its components
    // take their values from them as they start. The city's keys begin with its letter, which must
    // match cityD. A second call replaces the scene, so pointers into the earlier one must not be
    // kept.
    DuelArmy& open(int armySize, int companion1 = 2, int companion2 = 5) {
        PlayerData::SetString("AkorlansLevels", "1,1,1,1,1,1,1");
        PlayerData::SetInt("AarmySize", armySize);
        PlayerData::SetInt("AknightsLevel", 3);
        PlayerData::SetInt("playerLevel", 4);
        PlayerData::SetInt("companion1", companion1);
        PlayerData::SetInt("companion2", companion2);
        PlayerData::SetBool("sound", true);
        Variables::cityD = "A";
        Variables::difficulty = 1;
        Variables::reward = 500;
        Variables::frames = 100;  // 0.01 s frames, so the 0.02 s gaps show
        t.engine().loadScene("Duel");
        duel = t.engine().find("Duel")->GetComponent<DuelArmy>();
        return *duel;
    }
    Transform* at(const std::string& name) { return t.engine().find(name)->transform(); }
    // Gives the times of the castle horn's one-shots since the record was last cleared. It also
    // checks the volume of each, so a test that merely counts horns still verifies how they are
    // played.
    std::vector<double> horns() const {
        std::vector<double> out;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.clip == "CastleHorn" && e.kind == AudioEvent::Kind::OneShot) {
                EXPECT_FLOAT_EQ(e.volumeScale, 2);
                out.push_back(e.time);
            }
        return out;
    }

    DuelArmy* duel = nullptr;
};

TEST_F(DuelArmyTest, TheChampionsArmySpawnsAsFoesOnItsPosts) {
    open(9);
    std::vector<double> joined;
    while (Time::time < 1.5) {
        // Compares the list's size around each frame and stores one time per newcomer. Two units
        // in one frame would store the same time twice, and the gap check below would reject the
        // 0.
        const std::size_t before = duel->warriorsPlayer.size();
        t.step();
        for (std::size_t i = before; i < duel->warriorsPlayer.size(); ++i) joined.push_back(Time::time);
    }
    EXPECT_FALSE(duel->end);
    EXPECT_FALSE(AdministratorRansak::moveCamera);

    int troops = 0;
    for (int n : duel->number) troops += std::max(0, n);
    ASSERT_EQ(duel->companions.size(), 2u);
    EXPECT_NE(duel->companions[0], duel->companions[1]);
    ASSERT_EQ(duel->warriorsPlayer.size(), duel->companions.size() + std::size_t(troops));
    for (std::size_t i = 1; i < joined.size(); ++i) EXPECT_NEAR(joined[i] - joined[i - 1], 0.02, 0.006);

    for (std::size_t i = 0; i < duel->warriorsPlayer.size(); ++i) {
        SCOPED_TRACE(i);
        const Stats& u = *duel->warriorsPlayer[i];
        EXPECT_TRUE(u.CompareTag("TeamA"));
        EXPECT_EQ(u.Foes, "TeamB");
        EXPECT_EQ(u.Commander, Stats::Command::free);
        EXPECT_EQ(u.command.get(), duel->gameObject());
        EXPECT_EQ(u.lifeBar->sprite.get(), duel->lifeBar.get());
        // Companions are spawned ahead of the troops, so entries 0 and 1 are the two companions
        // and troop k sits at index k + 2.
        if (i < 2) {
            // Companions keep their template's type and take the hero's level.
            EXPECT_EQ(u.gameObject()->name, "C" + std::to_string(duel->companions[i]));
            EXPECT_EQ(u.number.get(), duel->companionsNumber[i].get());
            EXPECT_EQ(u.view.get(), duel->companionsView[i].get());
            EXPECT_EQ(u.level, 4);
        } else {
            const std::size_t k = i - 2;
            EXPECT_EQ(u.type, 0);
            EXPECT_EQ(u.level, 3);  // the city's knights' level
            EXPECT_EQ(u.number.get(), duel->numbers[k].get());
            // A troop has a post of its own but shares its view point: there are six, used in
            // turn, so troop 7 uses view 1.
            EXPECT_EQ(u.view.get(), duel->views[k % 6].get());
        }
    }
    // Troops in the drawn order, each at its own spawn point.
    std::vector<std::string> kinds, expected;
    // Rebuilds the spawn order from the draws, since nothing here scripts them: chosen {2, 0} with
    // number {2, 1} must give Z3, Z3, Z1.
    for (std::size_t ty = 0; ty < duel->chosen.size(); ++ty)
        for (int c = 0; c < duel->number[ty]; ++c) expected.push_back("Z" + std::to_string(duel->chosen[ty] + 1));
    for (std::size_t i = 2; i < duel->warriorsPlayer.size(); ++i)
        kinds.push_back(duel->warriorsPlayer[i]->gameObject()->name);
    EXPECT_EQ(kinds, expected);
}

TEST_F(DuelArmyTest, UnitsForgetWhatTheyMetAfterTwoSecondsAndBothSidesMarch) {
    open(6, -1, -1);
    t.step(5);
    ASSERT_FALSE(duel->warriorsPlayer.empty());
    Stats& first = *duel->warriorsPlayer[0];
    // Fakes a meeting. foes is aimed at the shared TeamB list itself, not at a copy, so the check
    // further down can see that forgetting empties that list as well as the unit's target.
    first.target = at("Hero");
    first.state = Stats::State::Combat;
    AdministratorRansak::TeamB.push_back(at("Hero"));
    first.foes = &AdministratorRansak::TeamB;

    // Each run goes on from the last: five frames make 0.05 s, this one ends at 0.95 s and the
    // next at 1.05 s, on both sides of the 1 s order that moves Mover to StartB. The stops at
    // 12.95 s and 13.05 s pin the march at 13 s in the same way.
    t.run(0.9);  // 0.95 s
    EXPECT_EQ(at("Mover")->position(), Vector3(0, 0, 0));
    t.run(0.1);
    EXPECT_EQ(at("Mover")->position(), at("StartB")->position());
    EXPECT_EQ(first.state, Stats::State::Combat);
    t.run(1.1);  // past 2 s from its spawn
    EXPECT_EQ(first.target.get(), nullptr);
    EXPECT_EQ(first.state, Stats::State::Follow);
    EXPECT_TRUE(AdministratorRansak::TeamB.empty());

    t.run(10.8);  // 12.95 s
    EXPECT_EQ(duel->transform()->position(), Vector3(0, 0, 0));
    t.run(0.1);
    EXPECT_EQ(duel->transform()->position(), at("FightB")->position());
    EXPECT_EQ(at("Mover")->position(), at("FightA")->position());
    EXPECT_EQ(at("ArmyMover")->position(), at("FightA")->position());
    EXPECT_FALSE(AdministratorRansak::moveCamera);
    EXPECT_FALSE(duel->end);
}

TEST_F(DuelArmyTest, TheEndChecksTheHeroFirstAndAtZeroLife) {
    struct Case {
        const char* what;
        float hero, champion;
        bool ends, won;
    };
    // A leader has fallen at 0 or below, and the hero is looked at first: with -5 and -1 in one
    // frame the duel is lost, though the champion fell too. The cases at exactly 0 keep the
    // comparison from becoming a strict one.
    const Case cases[] = {
        {"both standing", 1, 1, false, false},         {"both fall in one frame", -5, -1, true, false},
        {"the hero at exactly 0", 0, 10, true, false}, {"the champion at exactly 0", 10, 0, true, true},
        {"the champion below 0", 10, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(0, -1, -1);
        t.step(2);
        AudioRecord::get().clear();
        const double fell = Time::time;
        duel->Player->heal = c.hero;
        duel->duelPlayer->heal = c.champion;
        t.step();
        EXPECT_EQ(duel->end, c.ends);
        t.run(1.05);
        if (!c.ends) {
            EXPECT_TRUE(horns().empty());
            continue;
        }
        ASSERT_EQ(horns().size(), 1u);
        EXPECT_NEAR(horns()[0] - fell, 1, 0.02);
        // On a loss PlayerBCracter, which held the hero, is replaced by RetreatB; on a win it
        // stays and the duel's object moves to RetreatA. After a loss that object is still at the
        // origin because the march at 13 s has not come.
        EXPECT_EQ(AdministratorRansak::admin->PlayerBCracter.get(), c.won ? at("Hero") : at("RetreatB"));
        EXPECT_EQ(duel->transform()->position(), c.won ? at("RetreatA")->position() : Vector3(0, 0, 0));
        // Whoever falls later changes nothing.
        duel->Player->heal = -1;
        // Runs past the 6 s after which a won duel shows its panel, so a second horn or a panel
        // after a loss would have had time to appear.
        t.run(6);
        EXPECT_EQ(horns().size(), 1u);
        EXPECT_EQ(duel->guiDuel->activeSelf(), c.won);
    }
}

TEST_F(DuelArmyTest, AWinShowsTheStakeAndGetPaysTwiceItIntoTheCity) {
    open(0, -1, -1);
    PlayerData::SetFloat("Agold", 2000);
    t.step(2);
    const double fell = Time::time;
    duel->duelPlayer->heal = -1;
    t.step();
    // One frame plus 5.95 s is 5.96 s after the fall, just short of the 6 s delay; another 0.1 s
    // passes it.
    t.run(5.95);
    EXPECT_FALSE(duel->guiDuel->activeSelf());
    EXPECT_TRUE(AdministratorRansak::guiOn);
    t.run(0.1);
    EXPECT_NEAR(Time::time - fell, 6.06, 0.02);
    ASSERT_TRUE(duel->guiDuel->activeSelf());
    EXPECT_EQ(std::string(duel->textReward->text), "500");
    EXPECT_FALSE(AdministratorRansak::guiOn);  // the HUD slides away
    t.run(0.5);
    // The panel starts at scale 0 and has grown to full size within half a second. Its z stays 0,
    // so the comparison is with (1, 1, 0) and not with a unit scale.
    EXPECT_EQ(duel->guiDuel->transform()->localScale, Vector3(1, 1, 0));
    EXPECT_EQ(PlayerData::GetFloat("Agold"), 2000);

    AudioRecord::get().clear();
    duel->Get();
    // The panel named 500 and the payment is twice that: 2000 + 2 * 500 = 3000. The check before
    // Get shows that the gold does not move until the prize is collected.
    EXPECT_EQ(PlayerData::GetFloat("Agold"), 3000);
    EXPECT_FALSE(duel->guiDuel->activeSelf());
    EXPECT_TRUE(AdministratorRansak::admin->guiLoad->activeSelf());
    std::vector<std::string> sounds;
    for (const AudioEvent& e : AudioRecord::get().events()) sounds.push_back(e.clip);
    EXPECT_THAT(sounds, ElementsAre("Click", "RaidCoins"));
    ASSERT_TRUE(LoadingPanel::lastLoad);
    EXPECT_TRUE(t.runUntil([&] { return t.engine().sceneName() == "CityA"; }, 2));
}

// ---- the arena as the game ships it ----

class DuelSceneTest : public zd::testing::EngineTest {
protected:
    ~DuelSceneTest() override {
        zd::testing::resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
    }
};

TEST_F(DuelSceneTest, BothSidesMeetAndAWinIsPaidIntoTheCity) {
    PlayerData::SetString("AkorlansLevels", "1,1,0,0,0,0,0");
    PlayerData::SetString("AkorlansPriority", "1,2,3,4,5,6,7");
    PlayerData::SetString("AkorlansWarriors", "4,2,0,0,0,0,0");
    PlayerData::SetInt("AarmySize", 6);
    PlayerData::SetInt("AknightsLevel", 2);
    PlayerData::SetInt("playerLevel", 5);
    PlayerData::SetInt("companion1", 0);
    PlayerData::SetInt("companion2", 3);
    PlayerData::SetFloat("Agold", 2000);
    PlayerData::SetBool("sound", true);
    Variables::cityD = "A";
    Variables::reward = 500;
    t.engine().loadScene("Duel");
    auto* duel = t.engine().find("Duel")->GetComponent<DuelArmy>();
    // Stops just past the 13 s march, so the duel's object and the hero are at their fight marks
    // when the positions are compared.
    t.run(13.1);
    EXPECT_EQ(duel->size, 6);

    int troops = 0;
    for (int n : duel->number) troops += std::max(0, n);
    EXPECT_EQ(duel->warriorsPlayer.size(), 2u + std::size_t(troops));
    for (const Ref<Stats>& u : duel->warriorsPlayer) EXPECT_TRUE(u->CompareTag("TeamA"));
    EXPECT_EQ(duel->transform()->position(), duel->placeFightB->position());
    EXPECT_EQ(duel->Player->transform()->position(), duel->placeFightA->position());
    EXPECT_EQ(duel->duelPlayer->level, 5);

    duel->duelPlayer->heal = 0;
    t.run(6.1);
    ASSERT_TRUE(duel->guiDuel->activeSelf());
    EXPECT_EQ(std::string(duel->textReward->text), "500");
    EXPECT_EQ(std::string(duel->guiDuel->transform()->Find("Title")->gameObject()->GetComponent<Text>()->text),
              "You won the duel!");
    duel->Get();
    EXPECT_EQ(PlayerData::GetFloat("Agold"), 3000);
    ASSERT_TRUE(LoadingPanel::lastLoad);
    EXPECT_EQ(LoadingPanel::lastLoad->scene, "CityA");
}
