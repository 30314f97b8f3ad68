// The troop roster: what it reads from the city's save keys and derives from difficulty and hero level, the
// templates it preloads (every completion counted, failed or not, the map built once when all are in) and
// the release of the same set.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/AssetLoader.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

using namespace zd;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using zd::testing::TempDir;

namespace {

// Knight tier k holds 6 (tiers 1, 2) or 4 copies of "K<k>"; troop type t holds three "Z<t>" and a fourth
// template that is never loaded; companion i is "C<i>", but for the last, whose template does not exist.
std::string rosterScene(bool bare) {
    std::string roster = R"("type": "Warriors")";
    if (bare) {
        // At hero level 1 only knight tiers 1 and 2 are asked for, so emptying these two lists is
        // enough for a preload with no loads at all.
        roster += R"(, "knightsType1Ad": [], "knightsType2Ad": [])";
    } else {
        for (int k = 1; k <= 18; ++k) {
            roster += ", \"knightsType" + std::to_string(k) + "Ad\": [";
            // The same name is repeated on purpose: every entry is a load of its own, so "K1" ends
            // up held six times.
            for (int e = 0; e < (k <= 2 ? 6 : 4); ++e)
                roster += std::string(e ? ", " : "") + "\"K" + std::to_string(k) + "\"";
            roster += "]";
        }
        for (int type = 1; type <= 7; ++type) {
            const std::string z = "\"Z" + std::to_string(type) + "\"";
            // The fourth entry has a name of its own, so that a loader that took more than three
            // would show up in the holds.
            roster += ", \"zidadozType" + std::to_string(type) + "Ad\": [" + z + ", " + z + ", " + z + ", \"Zextra\"]";
        }
        // Ten companions, indices 0 to 9. "Missing" at 9 has no template file, which gives the
        // tests a load that fails.
        roster += R"(, "companionsAd": ["C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "Missing"])";
    }
    return R"({"objects": [{"name": "Admin", "components": [{"type": "AdministratorRansak"}]},
                            {"name": "Roster", "components": [{)" +
           roster + "}]}]}";
}

const TempDir& content() {
    static TempDir d;
    // The static initializer writes the files on the first call only; later calls get the same
    // folder back.
    [[maybe_unused]] static bool once = [] {
        auto plain = [](const std::string& name) {
            d.write("templates/" + name + ".json", R"({"object": {"name": ")" + name + R"("}})");
        };
        for (int k = 1; k <= 18; ++k) plain("K" + std::to_string(k));
        for (int type = 1; type <= 7; ++type) plain("Z" + std::to_string(type));
        plain("Zextra");
        for (int i = 0; i <= 8; ++i) plain("C" + std::to_string(i));
        d.write("scenes/Raid.json", rosterScene(false));
        d.write("scenes/Bare.json", rosterScene(true));
        return true;
    }();
    return d;
}

TestOptions options() {
    TestOptions o;
    o.contentPath = content().path();
    return o;
}

// The city's keys as the new-game save writes them, with the values a case needs.
struct Save {
    std::string city = "A";
    int armySize = 18;
    int playerLevel = 1;  // -1: the key is absent
    std::string levels = "1,0,0,0,0,0,0";
    // Unlike the level, -1 is written here as a value and means that no companion is chosen.
    int companion1 = -1, companion2 = -1;
    // Troops, army size and knights' level go under the city's letter, while the hero's level and
    // the companions have one key for all cities.
    void write() const {
        PlayerData::SetString(city + "korlansLevels", levels);
        PlayerData::SetString(city + "korlansPriority", "1,2,3,4,5,6,7");
        PlayerData::SetString(city + "korlansWarriors", "18,0,0,0,0,0,0");
        PlayerData::SetInt(city + "armySize", armySize);
        PlayerData::SetInt(city + "knightsLevel", 1);
        // The key is left out instead of being written as -1, so the roster has to deal with a
        // level that was never saved.
        if (playerLevel != -1) PlayerData::SetInt("playerLevel", playerLevel);
        PlayerData::SetInt("companion1", companion1);
        PlayerData::SetInt("companion2", companion2);
    }
};

class WarriorsTest : public ::testing::Test {
protected:
    // The roster's tables are static and outlive the engine, so they would carry over into the
    // next test.
    void TearDown() override { zd::testing::resetGameStatics(); }
    // Loads the scene; the roster's reading step runs as it is created.
    static Warriors* open(TestEngine& t, const Save& save, int difficulty, const char* scene = "Raid") {
        // The save, the city and the difficulty must all be set before the scene loads, because
        // the roster reads them while it is being created.
        save.write();
        Variables::cityD = save.city;
        Variables::difficulty = difficulty;
        t.engine().loadScene(scene);
        return t.engine().find("Roster")->GetComponent<Warriors>();
    }
};

TEST_F(WarriorsTest, TablesPreloadAndBuildByCase) {
    struct Case {
        const char* what;
        int difficulty;
        Save save;
        // Expected statics.
        int armySize, timeAtmin, timeAtmax;
        int catelA, catelOutA, catelB, catelOutB;
        int minArmy, minCastel, maxArmy;
        // The companions to be loaded: one chosen twice appears once, and an index beyond the
        // roster is dropped. Index 9 stays in, since its failure shows only at the load.
        std::vector<int> companions;
        // Written as knights plus troops plus companions. Tiers 1 and 2 give 6 loads each, further
        // tiers 4, an unlocked troop type 3 and a companion 1. Level 4 with one type and one
        // companion is 12 + 4 x 4 + 3 + 1 = 32.
        int loads;
        const char* scene = "Raid";
    };
    // At difficulty 1 the saved army size is kept, even an odd 13. At difficulty 2 it is halved
    // and an odd half goes up to the next even number: 18 gives 9 and then 10, 26 gives 14, while
    // 12 gives 6.
    const Case cases[] = {
        {"level 3, difficulty 1, 18",
         1,
         {.armySize = 18, .playerLevel = 3},
         18,
         180,
         300,
         30,
         10,
         9,
         6,
         0,
         0,
         2,
         {},
         12 + 3},
        {"level 4, 12, one companion twice",
         1,
         {.armySize = 12, .playerLevel = 4, .companion1 = 3, .companion2 = 3},
         12,
         120,
         240,
         12,
         6,
         6,
         6,
         0,
         2,
         6,
         {3},
         28 + 3 + 1},
        {"level 6, 13",
         1,
         {.armySize = 13, .playerLevel = 6, .levels = "1,1,0,0,0,0,0", .companion1 = 3},
         13,
         180,
         300,
         25,
         6,
         6,
         6,
         0,
         2,
         6,
         {3},
         28 + 6 + 1},
        {"level 7, 19, only the second companion",
         1,
         {.armySize = 19, .playerLevel = 7, .companion2 = 5},
         19,
         240,
         360,
         31,
         10,
         9,
         6,
         2,
         2,
         10,
         {5},
         32 + 3 + 1},
        {"level 10, difficulty 2, 18",
         2,
         {.armySize = 18, .playerLevel = 10, .levels = "2,1,0,3,0,0,0", .companion1 = 2, .companion2 = 7},
         10,
         240,
         360,
         10,
         12,
         6,
         6,
         2,
         2,
         10,
         {2, 7},
         32 + 9 + 2},
        {"level 11, difficulty 2, 26",
         2,
         {.armySize = 26, .playerLevel = 11},
         14,
         240,
         360,
         26,
         8,
         7,
         6,
         2,
         2,
         14,
         {},
         48 + 3},
        {"level 14, difficulty 2, 12",
         2,
         {.armySize = 12, .playerLevel = 14},
         6,
         240,
         360,
         6,
         12,
         6,
         6,
         2,
         2,
         14,
         {},
         48 + 3},
        {"level 15, difficulty 2, 22 (11 made even)",
         2,
         {.armySize = 22, .playerLevel = 15},
         12,
         240,
         360,
         12,
         12,
         6,
         6,
         2,
         2,
         18,
         {},
         64 + 3},
        {"level 40, difficulty 3, all types, a companion that fails to load",
         3,
         {.armySize = 18, .playerLevel = 40, .levels = "1,1,1,1,1,1,1", .companion1 = 0, .companion2 = 9},
         12,
         240,
         360,
         12,
         12,
         6,
         6,
         2,
         2,
         18,
         {0, 9},
         64 + 21 + 2},
        {"no level saved, other difficulty, companion beyond the roster",
         0,
         {.armySize = 6, .playerLevel = -1, .levels = "0,0,0,0,0,0,0", .companion1 = 12, .companion2 = 12},
         6,
         120,
         240,
         6,
         6,
         6,
         6,
         0,
         0,
         2,
         {},
         12},
        {"nothing to preload",
         1,
         {.armySize = 18, .playerLevel = 1, .levels = "0,0,0,0,0,0,0"},
         18,
         180,
         300,
         30,
         10,
         9,
         6,
         0,
         0,
         2,
         {},
         0,
         "Bare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so no scene, hook or log line of one case reaches the next.
        TestEngine t(options());
        // The counter also sets the delay, cycling through 1, 2, 3 and 4 frames. The fourth
        // request takes 4 frames and the fifth only 1, so the fifth is in first.
        int requests = 0;
        // Completions out of request order, so the last to complete is not the last asked for.
        t.engine().module<AssetLoader>()->requestFrames = [&](const std::string&) { return 1 + requests++ % 4; };
        Warriors* roster = open(t, c.save, c.difficulty, c.scene);

        EXPECT_EQ(Warriors::warriors.get(), roster);
        EXPECT_EQ(Warriors::armySize, c.armySize);
        EXPECT_EQ(Warriors::timeAtmin, c.timeAtmin);
        EXPECT_EQ(Warriors::timeAtmax, c.timeAtmax);
        EXPECT_EQ(Warriors::armyCatelA, c.catelA);
        EXPECT_EQ(Warriors::armyCatelOutA, c.catelOutA);
        EXPECT_EQ(Warriors::armyCatelB, c.catelB);
        EXPECT_EQ(Warriors::armyCatelOutB, c.catelOutB);
        EXPECT_EQ(Warriors::minKnigtsArmy, c.minArmy);
        EXPECT_EQ(Warriors::minKnigtsCastel, c.minCastel);
        EXPECT_EQ(Warriors::maxKnigtsArmy, c.maxArmy);
        EXPECT_THAT(Warriors::companoinsActive, ElementsAreArray(c.companions));
        EXPECT_EQ(Warriors::army, 0);
        EXPECT_EQ(roster->buildOrders, 0);  // nothing before the scene starts

        t.step();  // the scene starts: the preload begins
        EXPECT_EQ(roster->addressN, c.loads);
        EXPECT_EQ(requests, c.loads);
        // Six frames are more than the longest delay of 4, so the loop also covers frames after
        // the last load and would catch a second build.
        for (int frame = 0; frame < 6; ++frame) {
            // Read before the step and compared in the same frame: the build must come with the
            // last completion, neither earlier nor a frame later. With no loads both counts are 0,
            // so it is due at once.
            const bool allIn = roster->addressLoaded == roster->addressN;
            EXPECT_EQ(roster->buildOrders, allIn ? 1 : 0) << "frame " << frame;
            t.step();
        }
        // The template that fails to load is counted too; if it were not, the count would never
        // reach its goal and the map would never be built.
        EXPECT_EQ(roster->addressLoaded, c.loads);
        EXPECT_EQ(roster->buildOrders, 1);
        EXPECT_THAT(t.faults(), IsEmpty());
    }
}

TEST_F(WarriorsTest, ReadsTheCurrentCitysTroopKeys) {
    TestEngine t(options());
    // City A gets values that differ from B's, so a roster that read the wrong city's keys would
    // fail the checks.
    PlayerData::SetString("AkorlansLevels", "9,9,9,9,9,9,9");
    PlayerData::SetInt("AknightsLevel", 30);
    Save b{.city = "B", .armySize = 14, .playerLevel = 5, .levels = "3,2,0,0,0,0,1"};
    // This fills B's priority and troop keys with the defaults, so the values of this test have to
    // be written after it.
    b.write();
    PlayerData::SetString("BkorlansPriority", "2,1,3,4,5,7,6");
    PlayerData::SetString("BkorlansWarriors", "4,5,0,0,0,0,2");
    PlayerData::SetInt("BknightsLevel", 7);
    Variables::cityD = "B";
    t.engine().loadScene("Raid");
    EXPECT_THAT(Warriors::zidadozLevels, ElementsAre("3", "2", "0", "0", "0", "0", "1"));
    EXPECT_THAT(Warriors::zidadozPriority, ElementsAre("2", "1", "3", "4", "5", "7", "6"));
    EXPECT_THAT(Warriors::zidadozWarriors, ElementsAre("4", "5", "0", "0", "0", "0", "2"));
    EXPECT_EQ(Warriors::knightsLevel, 7);
    EXPECT_EQ(Warriors::playerLevel, 5);
    EXPECT_EQ(Warriors::armySize, 14);
    EXPECT_THAT(Warriors::zidadozCosts, ElementsAre(24, 24, 24, 24, 28, 28, 28));
    // The table keeps all four templates of a type, although the preload takes only three of them.
    EXPECT_EQ(Warriors::zidadozTypesAd[6].size(), 4u);
    // The tables count from 0, so tier 18 is at index 17.
    EXPECT_EQ(Warriors::knightsTypesAd[17], Warriors::Templates(4, AssetReference("K18")));
}

TEST_F(WarriorsTest, AnAbsentOrShortListLeavesTheMissingTypesLockedAndEmpty) {
    {
        // The first two engines sit in blocks of their own, so each is gone before the next one is
        // created.
        TestEngine t(options());
        Save a{.levels = "2,1"};
        a.write();
        // Written after the save, which would otherwise leave 18 warriors in the list.
        PlayerData::SetString("AkorlansWarriors", "");
        Variables::cityD = "A";
        t.engine().loadScene("Raid");
        // Two entries were saved; the other five are filled up with "0", which means locked.
        EXPECT_THAT(Warriors::zidadozLevels, ElementsAre("2", "1", "0", "0", "0", "0", "0"));
        EXPECT_THAT(Warriors::zidadozWarriors, ElementsAre("0", "0", "0", "0", "0", "0", "0"));  // the empty list
    }
    {
        // Saved as the empty list: no type is unlocked, so none is preloaded.
        TestEngine t(options());
        Save a{.playerLevel = 1, .levels = ""};
        a.write();
        Variables::cityD = "A";
        t.engine().loadScene("Raid");
        EXPECT_THAT(Warriors::zidadozLevels, ElementsAre("0", "0", "0", "0", "0", "0", "0"));
        t.step(3);
        EXPECT_EQ(Warriors::warriors->addressN, 12);  // knight tiers 1 and 2 only
        EXPECT_EQ(Warriors::warriors->addressLoaded, 12);
    }
    TestEngine t(options());
    Save a;
    a.write();
    Variables::cityD = "C";  // a city whose keys were never written
    t.engine().loadScene("Raid");
    EXPECT_THAT(Warriors::zidadozLevels, ElementsAre("0", "0", "0", "0", "0", "0", "0"));
    // With no key at all the priority falls back to the plain order 1 to 7, while levels and
    // troops fall back to zeros.
    EXPECT_THAT(Warriors::zidadozPriority, ElementsAre("1", "2", "3", "4", "5", "6", "7"));
    EXPECT_THAT(Warriors::zidadozWarriors, ElementsAre("0", "0", "0", "0", "0", "0", "0"));
}

class Preload : public WarriorsTest {
protected:
    // The engine is a member here, so a test can set the loader's hook before it opens the scene.
    TestEngine t{options()};
    AssetLoader& loader() { return *t.engine().module<AssetLoader>(); }
    std::vector<std::string> requested;
    // Must be called before the scene starts, or the first requests go unrecorded. Each request
    // takes the same number of frames, so completions do not overtake one another.
    void recordRequests(int frames = 1) {
        loader().requestFrames = [this, frames](const std::string& name) {
            requested.push_back(name);
            return frames;
        };
    }
    static std::vector<std::string> repeat(const std::string& name, int n) { return std::vector<std::string>(n, name); }
    // Every template the level 4 saves below ask for, and "Zextra", which none of them may load
    // and which must therefore be at zero as well.
    const std::vector<std::string> all = {"K1", "K2", "K3", "K4", "K5", "K6", "Z1", "Z3", "Zextra", "C3", "C5"};
};

TEST_F(Preload, LoadsInItsOrderAndReleasesTheSameSet) {
    recordRequests();
    Warriors* roster = open(t, {.playerLevel = 4, .levels = "1,0,2,0,0,0,0", .companion1 = 3, .companion2 = 5}, 1);
    // The first frame starts the preload and the second brings in all the loads of one frame each.
    t.step(2);
    std::vector<std::string> expected;
    // The expected order is knights by tier, then unlocked troop types, then companions. Type 2
    // has level 0 and is skipped, which gives 28 + 6 + 2 = 36 requests.
    for (int k = 1; k <= 6; ++k) {
        auto tier = repeat("K" + std::to_string(k), k <= 2 ? 6 : 4);
        expected.insert(expected.end(), tier.begin(), tier.end());
    }
    for (const char* z : {"Z1", "Z3"}) {
        auto three = repeat(z, 3);
        expected.insert(expected.end(), three.begin(), three.end());
    }
    expected.push_back("C3");
    expected.push_back("C5");
    EXPECT_EQ(requested, expected);
    ASSERT_EQ(roster->buildOrders, 1);
    // Holds are counted per load and not per name, so the release has to give "K1" back six times.
    EXPECT_EQ(loader().holds("K1"), 6);
    EXPECT_EQ(loader().holds("K6"), 4);
    EXPECT_EQ(loader().holds("K7"), 0);
    EXPECT_EQ(loader().holds("Z3"), 3);
    EXPECT_EQ(loader().holds("Zextra"), 0);

    // The loader logs a release that has no load behind it, so an unchanged number of lines shows
    // that each release had its load.
    const std::size_t logged = t.log().lines.size();
    Warriors::warriors->releasWarriors();
    Warriors::warriors->releasWarriors();  // leaving twice gives back nothing more
    for (const std::string& name : all) EXPECT_EQ(loader().holds(name), 0) << name;
    EXPECT_EQ(t.log().lines.size(), logged);  // no release without its load
}

TEST_F(Preload, AFailedLoadIsCountedButNotReleased) {
    Warriors* roster = open(t, {.playerLevel = 1, .levels = "0,0,0,0,0,0,0", .companion1 = 9}, 1);
    t.step(2);
    // Twelve knights and the one companion that fails.
    EXPECT_EQ(roster->addressLoaded, 13);
    EXPECT_EQ(roster->buildOrders, 1);
    EXPECT_THAT(t.log().lines.back(), HasSubstr("'Missing' could not be loaded"));
    // Counted after the failure has been logged, so only lines added by the release can make a
    // difference.
    const std::size_t logged = t.log().lines.size();
    roster->releasWarriors();
    EXPECT_EQ(t.log().lines.size(), logged);
    EXPECT_EQ(loader().holds("K1"), 0);
}

TEST_F(Preload, ATroopTypeWithFewerThanThreeTemplatesStillCountsThree) {
    Save save{.playerLevel = 1, .levels = "1,0,0,0,0,0,0"};
    save.write();
    GameObject* go = t.create("Short");
    // Kept inactive while the component is added, so its reading step waits until the lists below
    // are set; activating the object then runs it.
    go->SetActive(false);
    auto* roster = go->AddComponent<Warriors>();
    // Without the two knight tiers of level 1, the single troop type is all there is to count.
    roster->knightsType1Ad.clear();
    roster->knightsType2Ad.clear();
    roster->zidadozType1Ad = {AssetReference("Z1")};
    go->SetActive(true);
    t.step(2);
    // The type counts three loads whatever the length of its list. The two that have no template
    // must still be counted as done, or the build would wait for ever.
    EXPECT_EQ(roster->addressN, 3);
    EXPECT_EQ(roster->addressLoaded, 3);
    EXPECT_EQ(roster->buildOrders, 1);
    // Only the one template that exists is really held.
    EXPECT_EQ(loader().holds("Z1"), 1);
}

TEST_F(Preload, LeavingBeforeTheLoadsAreInGivesThemBackAndBuildsNothing) {
    // Three frames for each load leave time to release the roster while all of them are still
    // under way.
    recordRequests(3);
    Warriors* roster = open(t, {.playerLevel = 4, .levels = "1,0,2,0,0,0,0", .companion1 = 3, .companion2 = 5}, 1);
    t.step();
    ASSERT_EQ(roster->addressLoaded, 0);
    roster->releasWarriors();
    // Four frames go past the completions, which now arrive at a roster that has already let go:
    // each must be given back and none may lead to a build.
    t.step(4);
    for (const std::string& name : all) EXPECT_EQ(loader().holds(name), 0) << name;
    EXPECT_EQ(roster->buildOrders, 0);

    // The same when the scene is gone before the completions come.
    requested.clear();
    Warriors* next = open(t, {.playerLevel = 4, .levels = "1,0,0,0,0,0,0"}, 1);
    t.step();
    // The release comes before the scene change, while the roster still exists. The completions
    // then arrive with the roster's scene gone, so neither pointer may be used from there on.
    next->releasWarriors();
    t.engine().loadScene("Bare");
    t.step(4);
    EXPECT_EQ(loader().holds("K1"), 0);
    EXPECT_THAT(t.faults(), IsEmpty());
    // Giving back late loads must not turn into giving one back twice, which the loader would
    // report with this message.
    EXPECT_THAT(t.log().lines, Not(::testing::Contains(HasSubstr("released without a load"))));
}

}  // namespace
