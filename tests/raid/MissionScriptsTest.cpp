// The mission object's scripts and the map scripts: the escort paid when its unit outlives the column (or at
// once with no enemy castle left), never after it fell; the boss grown with the army; the ore that pays only
// the gems mission, once; the companion found and saved at once, absent when owned or at difficulty 1; the
// toll; the parts shown at a difficulty; and the first map's mission objects.
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidContent.h"
#include "combat/Stats.h"
#include "core/CommaList.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/Warriors.h"
#include "raid/spawnerMissionKorlan.h"

using namespace zd;
using ::testing::HasSubstr;
using zd::testing::pathList;
using zd::testing::TempDir;

namespace {

// Builds the JSON template of one unit. The tag is its own side and foes the side it fights, so
// the two have to be passed as opposites: the K knights are TeamA against TeamB, Ko the reverse.
// The rank is pasted in as a bare number.
std::string fighter(const std::string& name, const std::string& tag, const std::string& foes, int rank) {
    return R"({"object": {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider", "radius": 0.4},
        {"type": "Stats", "Foes": ")" +
           foes + R"(", "heal": 100, "damage": 10, "defense": 2, "Commander": 5, "rank": )" + std::to_string(rank) +
           R"(, "hits": ["Click"], "hurted": ["Click"], "deaths": ["Click"], "volume": [1, 1, 1]},
        {"type": "Powers"}]}})";
}

// Returns n empty objects in a row along x, each written with a comma before it, so the result can
// be appended behind an element that is already there. Where it opens a list the caller has to cut
// the first two characters, as the Column template does with substr(2).
std::string children(const std::string& prefix, int n, const std::string& z) {
    std::string out;
    // Subtracting 8 spreads the row to both sides of the parent: 24 posts run from x = -8 to 15, 6
    // views from -8 to -3.
    for (int i = 0; i < n; ++i)
        out += ", {\"name\": \"" + prefix + std::to_string(i) + "\", \"position\": [" + std::to_string(i - 8) +
               ", 0, " + z + "]}";
    return out;
}

// An enemy castle far from the hero, whose columns come out of its door.
std::string castle() {
    // The leading comma lets scene() append the castle behind its other objects. Paths such as
    // Keep/Rally start at the root's name, so renaming the castle means changing every path with
    // it. The rally lies 8 ahead of a castle at z = -100, so a column starts at about z = -92.
    return R"(, {"name": "Keep", "position": [0, 0, -100], "components": [
        {"type": "Castel", "damage": 0, "dispenser": "Keep/Door", "arrows": "Prop", "ArmyPrefab": "Column",
         "BannerA": "Keep/Door", "BannerB": "Keep/Door", "Fire": "Keep/Door", "door": "Keep/Door",
         "Army": "Keep/Rally", "numbers": )" +
           pathList("Keep", "Post", 24) + R"(, "views": )" + pathList("Keep", "View", 6) + R"(}],
      "children": [{"name": "Door", "position": [0, 0, 3]}, {"name": "Rally", "position": [0, 0, 8]})" +
           children("Post", 24, "6") + children("View", 6, "40") + "]}";
}

// A trigger of radius 2 at x, z carrying `component`.
std::string spot(const std::string& name, float x, float z, const std::string& component,
                 const std::string& more = "") {
    // The component text lands inside the components array, after the collider, and must therefore
    // be a complete JSON object. What is passed as more follows the closed array and has to bring
    // its own leading comma.
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2}, )" + component + "]" +
           more + "}";
}

// The part starts inactive, so a test that finds it active knows the Event component switched it
// on.
std::string event(const std::string& name, const std::string& condition) {
    return R"(, {"name": ")" + name + R"(", "components": [{"type": "Event", "condition": ")" + condition +
           R"(", "eventObj": ")" + name + R"(/Part"}], "children": [{"name": "Part", "active": false}]})";
}

// The two maps differ just in the castle, which decides whether an escort mission can get a column
// sent against it.
std::string scene(bool withCastle) {
    std::string roster = R"({"type": "Warriors")";
    // There are templates for K1 to K6 alone, so types 7 to 18 all fall back on K6. The lower
    // tiers keep names of their own, which lets the escort test tell from a knight's name which
    // tier was drawn.
    for (int k = 1; k <= 18; ++k)
        roster += ", \"knightsType" + std::to_string(k) + "Ad\": [\"K" + std::to_string(std::min(k, 6)) + "\"]";
    for (int t = 1; t <= 7; ++t) roster += ", \"zidadozType" + std::to_string(t) + "Ad\": [\"Ko\"]";
    roster += "}";
    // The entries of missionObj stand in the order of the mission types: 0 and 4 place BossSpot, 1
    // Prop, 2 Ore and 3 Escort. Reordering them changes what open(type) puts on the map. The hero
    // starts at z = 200, far outside the triggers at x = 20 and x = -20, so nothing fires before a
    // test moves him.
    return R"({"objects": [
      {"name": "Admin", "components": [{"type": "AdministratorRansak", "level": 1, "PlayerB": "Hero",
        "CameraStr": "CameraStr", "Life": "Canvas/Life", "Energy": "Canvas/Energy", "textGold": "Canvas/Gold", "guiAddGems": "Canvas/AddGems",
        "missionImg": "Canvas/MissionImg", "missionText": "Canvas/MissionText", "Missions": ["MissionSpot"],
        "missionObj": ["BossSpot", "Prop", "Ore", "Escort", "BossSpot"], "missions": ["m0", "m1", "m2", "m3", "m4"],
        "clic": "Click", "coins": "Coins", "gemsSound": "Click"}, {"type": "AudioSource"}]},
      {"name": "CameraStr", "position": [0, 26, 0]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Life", "components": [{"type": "RectTransform"}]},
        {"name": "Energy", "components": [{"type": "RectTransform"}]},
        {"name": "Gold", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "MissionText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "MissionImg", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "AddGems", "active": false, "scale": [0, 0, 0], "components": [{"type": "RectTransform"}]}]},
      {"name": "Hero", "tag": "TeamB", "position": [0, 0, 200], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider"},
        {"type": "Stats", "Foes": "TeamA", "heal": 1000, "Commander": 6, "rank": 2}, {"type": "Powers"}]},
      {"name": "Roster", "components": [)" +
           roster + R"(]},
      {"name": "MissionSpot", "position": [60, 0, 0]})" +
           spot("Toll", 20, 0, R"({"type": "dialoguesBuy"})") +
           spot("Find", -20, 0, R"({"type": "newCompanion", "companion": 3})") + event("EventD1", "d1") +
           event("EventD2", "d2") + (withCastle ? castle() : "") + "]}";
}

// The escort's spawner with its post and its mission panel over a canvas of its own.
const char* kEscort = R"({"object": {"name": "Escort", "components": [{"type": "spawnerMissionKorlan",
    "numbre": "Escort/Post", "view": "Escort/View", "npcs": ["Escorted"], "guiDialigue": "Escort/Canvas/Panel",
    "textDialog": "Escort/Canvas/Panel/Text", "ArmyPrefab": "Column"}],
  "children": [{"name": "Post", "position": [0, 0, 2]}, {"name": "View", "position": [0, 0, -8]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "active": false, "scale": [0, 0, 0], "components": [{"type": "RectTransform"}], "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}})";

// The directory and its files are made by the first call and shared by the tests of this fixture.
// Tests must therefore not change them; what varies from test to test goes through PlayerData and
// the statics.
const TempDir& content() {
    static TempDir d;
    // The initializer of a static local runs a single time, so the lambda writes the files on the
    // first call and is skipped on later ones. The value itself is of no interest.
    [[maybe_unused]] static bool once = [] {
        d.write("templates/Ko.json", fighter("Ko", "TeamB", "TeamA", 0));
        for (int k = 1; k <= 6; ++k)
            d.write("templates/K" + std::to_string(k) + ".json", fighter("K" + std::to_string(k), "TeamA", "TeamB", 0));
        d.write("templates/Escorted.json", fighter("Escorted", "TeamB", "TeamA", 0));
        d.write("templates/Boss.json", fighter("Boss", "TeamA", "TeamB", 3));
        d.write("templates/Prop.json", R"({"object": {"name": "Prop"}})");
        d.write("templates/Escort.json", kEscort);
        // The spawner brings two children of its own, Post and View, which is why the boss test
        // counts three once the boss stands there.
        d.write("templates/BossSpot.json",
                R"({"object": {"name": "BossSpot", "components": [{"type": "spawnerMissionBoss",
            "numbre": "BossSpot/Post", "view": "BossSpot/View", "npcs": ["Boss"]}],
            "children": [{"name": "Post", "position": [0, 0, 1]}, {"name": "View", "position": [0, 0, -8]}]}})");
        d.write("templates/Ore.json", R"({"object": {"name": "Ore", "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 2}, {"type": "oreGems"}]}})");
        // The posts open the children list, so their first comma is cut off; the views come after
        // them and keep theirs.
        d.write("templates/Column.json", R"({"object": {"name": "Column", "components": [{"type": "NavMeshAgent"},
            {"type": "Army", "numbers": )" + pathList("Column", "Post", 24) +
                                             R"(, "views": )" + pathList("Column", "View", 6) + R"(}], "children": [)" +
                                             children("Post", 24, "-2").substr(2) + children("View", 6, "30") + "]}}");
        d.write("assets/AudioClip.json", R"({"Click": {"length": 0.2}, "Coins": {"length": 0.5}})");
        // These two lines are what the escort's panel shows: the first when the column sets out,
        // the second when the mission is paid. The escort tests compare the text word for word.
        d.write("locale/Mission.csv", "key,en\ndialogM3.1,The column sets out.\ndialogM3.2,The escort succeeded.\n");
        d.write("scenes/Map.json", scene(false));
        d.write("scenes/CastleMap.json", scene(true));
        return true;
    }();
    return d;
}

// Gives each test a fresh engine over the shared content. A test calls open() first, as a and hero
// are null until then.
class MissionScripts : public zd::testing::EngineTest {
protected:
    MissionScripts() : EngineTest(content().options()) { zd::testing::resetGameStatics(); }
    // The statics are reset after the base has torn down, so that nothing set during its teardown
    // is left for the next test.
    void TearDown() override {
        EngineTest::TearDown();
        zd::testing::resetGameStatics();
    }

    // The map with the city's mission of `type` on it (none for -1), an army of `armySize` at `difficulty`.
    AdministratorRansak& open(int type = -1, const char* scene = "Map", int armySize = 4, int difficulty = 2) {
        // The save is written in full before the scene is loaded, so that the map starts from
        // these values. Writing it anew on every call also undoes what the previous pass of a loop
        // earned, such as gems raised from 10 to 60.
        PlayerData::SetInt("AarmySize", armySize);
        PlayerData::SetInt("playerLevel", 1);
        PlayerData::SetInt("AknightsLevel", 0);
        PlayerData::SetString("AkorlansLevels", "1,0,0,0,0,0,0");
        PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0");
        PlayerData::SetString("AkorlansPriority", "1,2,3,4,5,6,7");
        PlayerData::SetInt("gems", 10);
        PlayerData::SetBool("sound", true);
        // A type of -1 goes with a place of -1 and means no mission. A paid mission leaves the
        // same two values behind.
        PlayerData::SetInt("missionTypeA", type);
        PlayerData::SetInt("missionPlaceA", type < 0 ? -1 : 1);
        Variables::cityD = "A";
        Variables::difficulty = difficulty;
        t.engine().loadScene(scene);
        t.step(3);  // the roster's templates are in, the map is built
        // Both pointers lead into the scene just loaded, so each call of open() replaces them, and
        // a reference kept from an earlier call must not be used afterwards.
        a = AdministratorRansak::admin;
        a->preparingAttack = false;  // no offensives of the map's own
        hero = a->PlayerB->transform();
        return *a;
    }
    // The mission object, once the map has placed it.
    GameObject& placed(const char* name) {
        EXPECT_TRUE(t.runUntil([&] { return find(name) != nullptr; }, 1)) << name;
        return *find(name);
    }
    // A companions list of twenty entries with none owned.
    static std::string zeros() { return CommaList::join(std::vector<std::string>(20, "0")); }
    GameObject* find(const char* name) { return t.engine().find(name); }
    // The hero walks into a trigger at `p` (and out again first, far away).
    void enter(Vector3 p) {
        // Leaving first makes the second move a new entry even when the hero still stands in the
        // trigger from the last call. The steps after each move let the engine notice the exit and
        // then the entry.
        hero->setPosition({0, 0, 200});
        t.step(2);
        hero->setPosition(p);
        t.step(2);
    }
    // Counts over the whole record, which is not emptied here, so the tests take the count before
    // an action and compare the difference.
    int heard(const std::string& clip) {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events()) n += e.clip == clip;
        return n;
    }
    // A million damage is far beyond the life and defense the templates give, so one blow is
    // enough, and no attacker is credited.
    static void kill(Stats& s) { s.takeDamage(1e6f, 0, 0, nullptr, {}); }
    std::string text(const GameObject& panel) {
        return panel.transform()->Find("Text")->gameObject()->GetComponent<Text>()->text;
    }

    AdministratorRansak* a = nullptr;
    Transform* hero = nullptr;
};

// ---- the toll ----

TEST_F(MissionScripts, TheTollTakesFortyOnceAndNeverBelowNone) {
    // The toll takes the smaller of 40 and the gold in hand: 30 leaves 0 instead of -10, 40 leaves
    // exactly 0, and 41 leaves 1.
    const struct { float gold, left; } cases[] = {{30, 0}, {100, 60}, {40, 0}, {41, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        open();
        AdministratorRansak::gold = c.gold;
        const int coins = heard("Coins");
        enter({20, 0, 0});
        EXPECT_FLOAT_EQ(AdministratorRansak::gold, c.left);
        EXPECT_EQ(a->textGold->text, toText(c.left));
        EXPECT_EQ(heard("Coins"), coins + 1);
        enter({20, 0, 0});  // paid: the way is free
        EXPECT_FLOAT_EQ(AdministratorRansak::gold, c.left);
        EXPECT_EQ(heard("Coins"), coins + 1);
    }
}

// ---- the escort ----

TEST_F(MissionScripts, AnEscortWithNoEnemyCastleLeftIsPaidAtOnceWhileItsUnitLives) {
    // The plain Map has no castle, so no column can be sent against the escort.
    open(3);
    GameObject* escort = &placed("Escort");
    t.step();  // its start
    spawnerMissionKorlan& s = *escort->GetComponent<spawnerMissionKorlan>();
    EXPECT_EQ(spawnerMissionKorlan::mission4.get(), &s);
    // The zero point for the timings below, taken after the spawner's start has run.
    const double placed = Time::time;
    EXPECT_NEAR(std::fmod(escort->transform()->eulerAngles().y, 1.f), 0, 1e-3);  // a whole heading
    // The unit comes 1 s after the start: it is still missing at 0.95 s and there at 1.05 s.
    t.run(0.95);
    EXPECT_FALSE(s.korlan);
    t.run(0.1);
    ASSERT_TRUE(s.korlan);
    Stats& unit = *s.korlan;
    EXPECT_EQ(s.stats.get(), &unit);
    EXPECT_EQ(unit.transform()->parent(), escort->transform());
    EXPECT_EQ(unit.number.get(), escort->transform()->Find("Post"));
    EXPECT_EQ(unit.view.get(), escort->transform()->Find("View"));

    // The column would set out 6 to 9 s after the unit; with no castle to send it the mission is paid then.
    while (AdministratorRansak::mission == 3 && Time::time < placed + 12) t.step();
    // The wait is 1 s until the unit stands plus the 6 to 9 s of the column's delay, hence 7 to 10
    // s, with 0.05 s allowed for the step size.
    const double paid = Time::time - placed;
    EXPECT_GE(paid, 7 - 0.05);
    EXPECT_LE(paid, 10 + 0.05);
    // The shift by 0.025 keeps a time just short of a whole second from wrapping round to almost
    // 1. A payment at 6.99 s gives 5.99 + 0.025 = 6.015, so a remainder of 0.015, where the
    // unshifted remainder would be 0.99 and fail.
    EXPECT_NEAR(std::fmod(paid - 1 + 0.025, 1.0), 0, 0.05);  // whole seconds after the unit
    // The save opened with 10 gems and the mission pays 50.
    EXPECT_EQ(PlayerData::GetInt("gems"), 60);
    EXPECT_EQ(PlayerData::GetInt("missionTypeA"), -1);
    EXPECT_TRUE(AdministratorRansak::Armies.empty());
    t.run(0.3);
    GameObject& panel = *s.guiDialigue;
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.transform()->localScale, (Vector3{1, 1, 0}));
    EXPECT_EQ(text(panel), "The escort succeeded.");

    // Its Ok closes it over 0.2 s.
    const int clicks = heard("Click");
    // The click sounds at once, but the panel stays active while it shrinks. It is still active at
    // 0.1 s and is off, at scale zero, by 0.25 s.
    s.ok();
    EXPECT_EQ(heard("Click"), clicks + 1);
    t.run(0.1);
    EXPECT_TRUE(panel.activeSelf());
    t.run(0.15);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(panel.transform()->localScale, Vector3::zero());
}

// Plays the same attack twice, with the unit's fate as the one difference. The column is beaten
// both times, so the payment has to depend on the unit and not on the victory alone.
TEST_F(MissionScripts, AnEscortIsPaidWhenTheColumnFallsAndNeverAfterItsUnitFell) {
    for (const bool unitFalls : {false, true}) {
        SCOPED_TRACE(unitFalls ? "the unit fell first" : "the unit lives");
        open(3, "CastleMap", 4, 1);
        spawnerMissionKorlan& s = *placed("Escort").GetComponent<spawnerMissionKorlan>();
        t.step();
        Castel& keep = *find("Keep")->GetComponent<Castel>();
        // The column's knights: one of the four tiers from the castles' lowest (tiers 1 to 4 here).
        ASSERT_EQ(s.warriorsType.size(), 1u);
        EXPECT_THAT(s.warriorsType[0].name, ::testing::AnyOf("K1", "K2", "K3", "K4"));

        // The unit takes 1 s and the column at most 9 s more, so 11 s leaves a margin over the
        // latest departure.
        ASSERT_TRUE(t.runUntil([] { return !AdministratorRansak::Armies.empty(); }, 11));
        const double out = Time::time;
        Army& column = *AdministratorRansak::Armies.at(0);
        // The column is marked as the mission's own and has the escort's spawner as its sole
        // destination. It carries the knights that the spawner drew beforehand and starts from the
        // castle's rally point.
        EXPECT_TRUE(column.Mission);
        EXPECT_FALSE(column.Chase);
        EXPECT_EQ(column.destination1.get(), s.transform());
        EXPECT_FALSE(column.destination2);
        EXPECT_EQ(column.door.get(), keep.door.get());
        EXPECT_EQ(column.warriorsType, s.warriorsType);
        EXPECT_EQ(s.castel.get(), &keep);
        EXPECT_EQ(column.transform()->position(), keep.Army->position());
        GameObject& panel = *s.guiDialigue;
        // The announcement follows the departure by about 1 s: the panel is hidden at 0.95 s and
        // open at 1.3 s.
        t.run(0.95);
        EXPECT_FALSE(panel.activeSelf());
        t.run(0.35);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_EQ(text(panel), "The column sets out.");

        // An army of 4: four knights, one every 0.5 s.
        ASSERT_TRUE(t.runUntil([&] { return column.warriors.size() == 4; }, 3));
        EXPECT_LT(Time::time - out, 2.1);
        // The unit falls after the column is complete but before a single knight does, so it is
        // already dead when the victory is counted.
        if (unitFalls) kill(*s.korlan);
        // The pointers are copied out first, so the killing loop does not depend on what a death
        // does to the column's own list.
        std::vector<Stats*> knights;
        for (const Ref<Stats>& k : column.warriors) knights.push_back(k.get());
        // Kills all but the last knight. Comparing i + 1 with the size avoids size() - 1, which
        // would wrap round to a huge number on an empty list.
        for (std::size_t i = 0; i + 1 < knights.size(); ++i) kill(*knights[i]);
        t.step();
        EXPECT_EQ(PlayerData::GetInt("gems"), 10);  // not before the last one
        kill(*knights.back());
        t.step();
        EXPECT_TRUE(AdministratorRansak::Armies.empty());
        EXPECT_EQ(PlayerData::GetInt("gems"), unitFalls ? 10 : 60);
        // With the unit dead the mission stays at 3, neither paid nor closed, and the panel keeps
        // its first text.
        EXPECT_EQ(AdministratorRansak::mission, unitFalls ? 3 : 0);
        t.run(0.3);
        EXPECT_EQ(text(panel), unitFalls ? "The column sets out." : "The escort succeeded.");
        // Leaves the castle map and clears the statics, so the second pass does not begin with the
        // first one's mission or armies.
        t.engine().loadScene("Map");
        t.step(2);
        zd::testing::resetGameStatics();
    }
}

// ---- the boss ----

TEST_F(MissionScripts, TheBossLivesByTheArmysSizeAndPaysOnceAsItFalls) {
    // The expected life is ten for each warrior of the army, so 12 give 120 and 6 give 60, less
    // than the 100 in the boss's template. Types 0 and 4 both lead to the same spawner.
    const struct {
        int type, armySize;
        float life;
    } cases[] = {{4, 12, 120}, {0, 18, 180}, {4, 6, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armySize);
        open(c.type, "Map", c.armySize, 1);
        GameObject& spawner = placed("BossSpot");
        t.run(1.05);
        ASSERT_EQ(spawner.transform()->childCount(), 3);  // its post, its facing and the boss
        Stats& boss = *spawner.transform()->Find("Boss")->gameObject()->GetComponent<Stats>();
        EXPECT_FLOAT_EQ(boss.healMax, c.life);  // knights of level 0 keep it
        EXPECT_EQ(boss.number.get(), spawner.transform()->Find("Post"));
        // Enabled again, it places no second boss.
        spawner.SetActive(false);
        spawner.SetActive(true);
        // Longer than the 1 s the first boss took to appear, so a second one would have shown up
        // by now.
        t.run(1.5);
        EXPECT_EQ(spawner.transform()->childCount(), 3);
        kill(boss);
        t.step();
        EXPECT_EQ(PlayerData::GetInt("gems"), 60);
        EXPECT_EQ(AdministratorRansak::mission, 0);
    }
}

// ---- the ore ----

TEST_F(MissionScripts, TheOrePaysOnlyTheGemsMissionAndOnce) {
    // The ore is placed by mission 2 in every pass, and the running mission is then overwritten by
    // hand. That way the ore is there to be touched even under a mission that must not pay for it.
    for (const int mission : {-1, 0, 1, 3, 4, 2}) {
        SCOPED_TRACE(mission);
        open(2);
        GameObject* ore = &placed("Ore");
        // Kept before the touch, because the ore is moved away once it has been collected.
        const Vector3 at = ore->transform()->position();
        AdministratorRansak::mission = mission;
        enter(at);
        if (mission != 2) {
            EXPECT_EQ(PlayerData::GetInt("gems"), 10);
            EXPECT_EQ(ore->transform()->localScale, Vector3::one());
            continue;
        }
        const double touched = Time::time;
        EXPECT_EQ(PlayerData::GetInt("gems"), 60);
        EXPECT_EQ(AdministratorRansak::mission, 0);
        EXPECT_EQ(PlayerData::GetInt("missionPlaceA"), -1);
        enter(at);  // paid: nothing more
        EXPECT_EQ(PlayerData::GetInt("gems"), 60);
        // The second walk into the ore has already used up some time, so just the rest is run, up
        // to 0.35 s after the touch. The ore is then still shrinking in its place; 0.1 s later it
        // has scale zero and lies below the ground.
        t.run(touched + 0.35 - Time::time);
        EXPECT_GT(ore->transform()->localScale.x, 0);
        EXPECT_EQ(ore->transform()->position(), at);
        t.run(0.1);
        EXPECT_EQ(ore->transform()->localScale, Vector3::zero());
        EXPECT_EQ(ore->transform()->position(), (Vector3{0, -10, 0}));
        // Brings the clock to 4.35 s after the touch, when the hidden object still exists; at 4.55
        // s it has been destroyed.
        t.run(3.9);
        EXPECT_TRUE(find("Ore"));
        t.run(0.2);
        EXPECT_FALSE(find("Ore"));
    }
}

// ---- the companion to find ----

TEST_F(MissionScripts, ACompanionIsOnTheMapOnlyWhenNotOwnedAndNotAtDifficultyOne) {
    std::vector<std::string> owned(20, "0");
    // Entry 3 belongs to the Find trigger, whose companion index is 3 in the scene.
    owned[3] = "1";
    const struct {
        std::string companions;
        int difficulty;
        bool there;
    } cases[] = {{"", 2, false},  // no list saved (first): nowhere to keep it
                 {zeros(), 2, true},
                 {zeros(), 3, true},
                 {zeros(), 1, false},
                 {CommaList::join(owned), 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.companions + " at " + std::to_string(c.difficulty));
        // The empty case leaves the key unwritten instead of saving an empty text. It has to run
        // first, since a list saved by an earlier pass would still be there.
        if (!c.companions.empty()) PlayerData::SetString("companions", c.companions);
        open(-1, "Map", 4, c.difficulty);
        EXPECT_EQ(find("Find") != nullptr, c.there);
    }
}

TEST_F(MissionScripts, ACompanionFoundIsSavedAtOnceAndOnce) {
    std::vector<std::string> list(20, "0");
    // Another companion is owned beforehand, which shows that finding number 3 changes its own
    // entry and leaves the rest of the list as it was.
    list[7] = "1";
    PlayerData::SetString("companions", CommaList::join(list));
    open();
    enter({-20, 0, 0});
    list[3] = "1";
    EXPECT_EQ(PlayerData::GetString("companions"), CommaList::join(list));
    // Found: walking up to it again writes nothing.
    PlayerData::SetString("companions", zeros());
    // The list was set back to zeros by hand, so a second save would show up as a 1 at entry 3.
    enter({-20, 0, 0});
    EXPECT_EQ(PlayerData::GetString("companions"), zeros());
}

TEST_F(MissionScripts, ADamagedCompanionsListIsAFaultAndNotMended) {
    // The faults are the expected result here, so the fixture must not fail the test for them.
    expectNoFaults = false;
    PlayerData::SetString("companions", "0,0,0");  // index 3 is past its end
    open();
    // A list that is too short still leaves the companion on the map, unlike a list that was never
    // saved.
    ASSERT_TRUE(find("Find"));
    enter({-20, 0, 0});
    EXPECT_EQ(PlayerData::GetString("companions"), "0,0,0");
    ASSERT_EQ(t.faults().size(), 2u);  // its start and the hero's walk
    for (const std::string& f : t.faults()) EXPECT_THAT(f, HasSubstr("companions list has no entry 3"));
}

// ---- the parts shown at a difficulty ----

TEST_F(MissionScripts, APartShowsWhenTheMapsStepAndTheChosenDifficultyMatchItsCondition) {
    const struct {
        const char* step;
        int chosen;
        bool d1, d2;
    } cases[] = {{"1", 1, true, false},  {"1", 2, false, false}, {"2", 1, false, false}, {"2", 2, false, true},
                 {"2", 3, false, false}, {"3", 3, false, false}, {"", 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " at " + std::to_string(c.chosen));
        // The step under test is the middle entry, with 1 on both sides of it. With step 2 the
        // list reads 1,2,1, and choosing 1 must show nothing, so reading a neighbouring entry
        // would be caught.
        PlayerData::SetString("Adifficulties", std::string("1,") + c.step + ",1");
        open(-1, "Map", 4, c.chosen);
        EXPECT_EQ(find("EventD1")->transform()->Find("Part")->gameObject()->activeSelf(), c.d1);
        EXPECT_EQ(find("EventD2")->transform()->Find("Part")->gameObject()->activeSelf(), c.d2);
    }
}

}  // namespace

namespace {

// The first map as the game ships it, with the city's mission on it.
class FirstMapMissions : public zd::testing::EngineTest {
protected:
    // Everything the map reads is saved here except the mission's type and place, which each test
    // sets before it loads the scene.
    FirstMapMissions() {
        zd::testing::resetGameStatics();
        Variables::cityD = "A";
        Variables::difficulty = 2;
        PlayerData::SetInt("AarmySize", 6);
        PlayerData::SetInt("playerLevel", 1);
        PlayerData::SetInt("AknightsLevel", 0);
        PlayerData::SetString("AkorlansLevels", "1,0,0,0,0,0,0");
        PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0");
        PlayerData::SetString("AkorlansPriority", "1,2,3,4,5,6,7");
        PlayerData::SetString("companions", CommaList::join(std::vector<std::string>(20, "0")));
    }
    ~FirstMapMissions() override { zd::testing::resetGameStatics(); }
};

TEST_F(FirstMapMissions, EachMissionPlacesItsObjectAtAMissionSpot) {
    // The names in placed are alternatives, one of which must appear as a child of the mission
    // object. The ore has an empty list because it places nothing, and its pass ends after the
    // position check.
    const struct {
        int type;
        const char* object;
        std::vector<std::string> placed;  // what it places after 1 s, one of them
    } cases[] = {{0, "MissionBoss", {"BossButcher1", "BossBeast1"}},
                 {1, "RaidMission", {"MarketStall"}},
                 {2, "MissionOre", {}},
                 {3, "MissionEscort", {"Caravan1"}},
                 {4, "MissionBoss", {"BossButcher1", "BossBeast1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        PlayerData::SetInt("missionTypeA", c.type);
        PlayerData::SetInt("missionPlaceA", 0);
        t.engine().loadScene("Amap0");
        ASSERT_TRUE(t.runUntil([&] { return t.engine().find(c.object) != nullptr; }, 2));
        Transform& mission = *t.engine().find(c.object)->transform();
        const Vector3 at = mission.position();
        EXPECT_TRUE(at == (Vector3{-40, 0, -40}) || at == (Vector3{45, 0, 0})) << at.x << " " << at.z;
        // Gives the hero more life than the fights on this map can take in the wait, so the raid
        // does not end before the mission object has done its work.
        AdministratorRansak::playerStats->heal = 1e9f;
        t.run(1.1);
        if (c.placed.empty()) continue;
        std::string found;
        for (Transform* child : mission.children())
            for (const std::string& name : c.placed)
                if (child->gameObject()->name == name) found = name;
        ASSERT_FALSE(found.empty());
        // What is placed need not be a fighter, so an object without Stats passes on its name
        // alone. For the others the side tells escort from boss: the escort's unit is a TeamB
        // soldier, the bosses are not TeamB.
        if (Stats* fighter = mission.Find(found)->gameObject()->GetComponent<Stats>()) {
            EXPECT_EQ(fighter->Commander, Stats::Command::free);  // its death tells no owner
            EXPECT_EQ(fighter->rank, c.type == 3 ? Stats::Rank::soldier : Stats::Rank::boss);
            EXPECT_EQ(fighter->CompareTag("TeamB"), c.type == 3);
        }
    }
}

TEST_F(FirstMapMissions, TheEscortsTextsAreInEveryLocale) {
    PlayerData::SetInt("missionTypeA", 3);
    PlayerData::SetInt("missionPlaceA", 0);
    t.engine().loadScene("Amap0");
    ASSERT_TRUE(t.runUntil([&] { return t.engine().find("MissionEscort") != nullptr; }, 2));
    // The panel's own label is borrowed as the target for the lookups below, so the texts take the
    // route through localizedSetText.
    Text& shown = *t.engine().find("MissionEscort")->GetComponent<spawnerMissionKorlan>()->textDialog;
    Engine::current().module<Localization>()->fallbackCode = "none";  // a missing entry must show as missing
    std::set<std::string> texts;
    for (int locale = 0; locale < 10; ++locale) {
        LocalizationSettings::setSelectedLocale(locale);
        for (const char* key : {"dialogM3.1", "dialogM3.2"}) {
            AdministratorRansak::localizedSetText("Mission", key, "", &shown);
            // The text is read two steps after the request, which gives the lookup time to fill
            // the label.
            t.step(2);
            EXPECT_NE(shown.text, Localization::missingText("Mission", key)) << locale << " " << key;
            EXPECT_FALSE(shown.text.empty()) << locale << " " << key;
            texts.insert(shown.text);
        }
    }
    // Ten locales with two keys each make 20 texts. The set drops duplicates, so a column copied
    // from another language, or one text used for both keys, would bring the count below 20.
    EXPECT_EQ(texts.size(), 20u);  // a text of its own in each column
}

}  // namespace
