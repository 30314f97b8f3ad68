// What the city controller reads when created and sets when it starts: the city keys, TimeTexts written under
// another region, the construction and territory catch-up on the wall clock, and the knights' level raise.
#include <vector>

#include "CityFixture.h"
#include "city/MoveCameraCity.h"
#include "city/territory.h"
#include "core/CommaList.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

using namespace zd;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using zd::testing::CityScene;

namespace {

// Twenty difficulty steps: the given first ones, then 1.
std::string twenty(const std::string& first) {
    // Writes city keys into the save, loads the scene over them and compares the statics, the
    // controller and the save afterwards. `create` stops once the scene is read, so checks after
    // it see what loading alone did; `open` runs one more frame and with it the start. The rounds
    // of a loop share one save, so they reset the statics and write again the keys they depend on.
    // Moments are saved as text relative to a clock that the tests here leave standing, which
    // makes exact comparison of times possible.
    std::string out = first;
    // "2,3" splits into 2 entries, so 18 more are added to reach 20. A list that already has 20 or
    // more comes back unchanged.
    for (auto n = CommaList::split(first).size(); n < 20; ++n) out += ",1";
    return out;
}

TEST_F(CityScene, CreationReadsTheCityKeysIntoTheStatics) {
    // The keys have to be in the save before `create`, because the controller reads them while the
    // scene is being created.
    PlayerData::SetInt("playerLevel", 7);
    PlayerData::SetFloat("exp", 320);
    PlayerData::SetFloat("Agold", 1234.75f);
    PlayerData::SetFloat("Asplendor", 60.5f);
    PlayerData::SetInt("Asmithy", 3);
    PlayerData::SetInt("Acastel", 4);
    PlayerData::SetInt("Aport", 2);
    PlayerData::SetInt("Aships", 2);
    PlayerData::SetInt("Adungeon", 6);
    PlayerData::SetInt("Aarena", 1);
    PlayerData::SetInt("AknightsLevel", 2);
    PlayerData::SetInt("AarmySize", 22);
    PlayerData::SetString("AkorlansLevels", "3,2,1,0,0,0,0");
    PlayerData::SetString("AkorlansPriority", "2,1,3,4,5,6,7");
    PlayerData::SetString("AkorlansWarriors", "10,4,0,0,0,0,0");
    PlayerData::SetString("Adifficulties", twenty("2,3"));
    PlayerData::SetString("Aburning", ",1");
    PlayerData::SetString("companions", "1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

    AdministratorCity& a = create();
    EXPECT_EQ(AdministratorCity::playerLevel, 7);
    EXPECT_FLOAT_EQ(a.exp, 320);
    EXPECT_FLOAT_EQ(AdministratorCity::gold, 1234.75f);
    EXPECT_FLOAT_EQ(AdministratorCity::splendor, 60.5f);
    EXPECT_EQ(AdministratorCity::smithy, 3);
    EXPECT_EQ(AdministratorCity::castel, 4);
    EXPECT_EQ(AdministratorCity::port, 2);
    EXPECT_EQ(AdministratorCity::ships, 2);
    EXPECT_EQ(a.dungeon, 6);
    EXPECT_EQ(a.arena, 1);
    EXPECT_EQ(AdministratorCity::knightsLevel, 2);
    EXPECT_EQ(AdministratorCity::armySize, 22);
    // The saved lists stay text in memory, so the entries are compared as strings and not as
    // numbers.
    EXPECT_THAT(AdministratorCity::zidadozLevels, ElementsAre("3", "2", "1", "0", "0", "0", "0"));
    EXPECT_THAT(AdministratorCity::zidadozPriority, ElementsAre("2", "1", "3", "4", "5", "6", "7"));
    EXPECT_THAT(AdministratorCity::zidadozWarriors, ElementsAre("10", "4", "0", "0", "0", "0", "0"));
    EXPECT_EQ(AdministratorCity::difficulties.size(), 20u);
    // Counts the entries above 1: of "2,3,1,1,..." the first two qualify, and the 3 counts once
    // like the 2.
    EXPECT_EQ(AdministratorCity::difficulties2, 2);
    EXPECT_EQ(AdministratorCity::companoins[2], "1");
    EXPECT_THAT(a.burning, ElementsAre("1"));  // an empty first entry is dropped
    EXPECT_FALSE(a.building);
    const std::vector<float> prices = {a.costDungeon,     a.costSmithy,     a.costShop,        a.costPort,
                                       a.costBuildSmithy, a.costBuildArena, a.costBuildTemple, a.costBuildHouse};
    EXPECT_THAT(prices, ElementsAre(1000, 1000, 1000, 5000, 2000, 3000, 4000, 2500));
    EXPECT_EQ(AdministratorCity::zidadozCosts[4], 280);
    EXPECT_FLOAT_EQ(AdministratorCity::zidadozHeal[1], 170);
    EXPECT_FLOAT_EQ(AdministratorCity::zidadozAttack[5], 30);
    EXPECT_FLOAT_EQ(AdministratorCity::zidadozDefense[6], 24);
}

TEST_F(CityScene, PotionsCompanionsAndTheBurningListReadAsTheCityMeansThem) {
    struct Case {
        int potions, companion1, companion2;
        std::string burning;
        int expectedPotions;
        std::vector<int> active;
        std::vector<std::string> expectedBurning;
    };
    // A saved -1 for the potions reads as 1, while a saved 0 stays 0. For a companion -1 means
    // nobody, so -1 and 5 give {5}, and the same number twice counts once, so 3 and 3 give {3}.
    // The burning list keeps its saved order and loses an empty first entry.
    const Case cases[] = {
        {-1, 3, 3, "", 1, {3}, {}},
        {0, -1, 5, "3", 0, {5}, {"3"}},
        {4, 1, 2, "2,0", 4, {1, 2}, {"2", "0"}},
        {2, -1, -1, ",4", 2, {}, {"4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burning);
        // The statics outlive the scene, so what the round before read would otherwise still be
        // there when the next controller is created.
        AdministratorCity::resetStatics();
        PlayerData::SetInt("potions", c.potions);
        PlayerData::SetInt("companion1", c.companion1);
        PlayerData::SetInt("companion2", c.companion2);
        PlayerData::SetFloat("Asplendor", 10000);  // every territory open, so none recovers at once
        PlayerData::SetString("Aburning", c.burning);
        AdministratorCity& a = create();
        EXPECT_EQ(a.potions, c.expectedPotions);
        EXPECT_THAT(AdministratorCity::companionsActive, ElementsAreArray(c.active));
        EXPECT_THAT(a.burning, ElementsAreArray(c.expectedBurning));
    }
}

TEST_F(CityScene, ATimeTextThatDoesNotReadIsTakenAsNowAndWrittenBack) {
    // Taken once for the whole test: the clock does not move between the rounds, so this is also
    // the "now" that an unreadable text is replaced with.
    const DateTime start = now();
    struct Case {
        std::string saved;
        bool reads;
    };
    const Case cases[] = {
        {"garbage", false},
        {"", false},
        {"26.12.2026 02:00:00", false},  // written under de-DE before a change of region
        {start.AddHours(2).ToString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        AdministratorCity::resetStatics();
        // Written anew in each round, since a completed construction saves the next step: without
        // it the rounds after the first would begin at 2.
        PlayerData::SetInt("Acastel", 1);
        PlayerData::SetBool("Abuilding", true);
        PlayerData::SetString("ATimeBuild", c.saved);
        AdministratorCity& a = create();
        if (c.reads) {
            EXPECT_EQ(AdministratorCity::TimeBuild, start.AddHours(2));
            // Hours from the planned moment to now: a moment two hours ahead gives -2. A negative
            // value means the construction still has time to run, so the step stays 1.
            EXPECT_DOUBLE_EQ(AdministratorCity::hoursBuild, -2);
            EXPECT_EQ(saved("ATimeBuild"), c.saved);
            EXPECT_TRUE(a.building);
            EXPECT_EQ(AdministratorCity::castel, 1);
        } else {
            // Now: the construction is due and completes, and the city opens.
            EXPECT_EQ(AdministratorCity::TimeBuild, start);
            EXPECT_EQ(saved("ATimeBuild"), start.ToString());
            EXPECT_FALSE(a.building);
            EXPECT_EQ(AdministratorCity::castel, 2);
        }
    }
}

TEST_F(CityScene, AfterAChangeOfRegionTheTimeTextIsWrittenAgainInTheNewOne) {
    PlayerData::SetFloat("Asplendor", 10000);
    PlayerData::SetString("Adifficulties", twenty("2"));  // a period of 6 minutes
    PlayerData::SetString("Aburning", "1");
    // The text has to be written before the culture changes below. Read day first, "12/25/2026"
    // would have a month 25, so it cannot pass for some other valid moment.
    PlayerData::SetString("ATimeAttack", now().AddMinutes(-5).ToString());  // en-US, "12/25/2026 5:55:00 PM"
    t.engine().services().culture = "de-DE";
    AdministratorCity& a = open();
    // The clock stands at 18:00, so the saved 17:55 has given way to the present moment, written
    // day first and with a 24-hour time.
    EXPECT_EQ(saved("ATimeAttack"), "25.12.2026 18:00:00");
    EXPECT_THAT(a.burning, ElementsAre("1"));  // no time counted from an unreadable moment
}

TEST_F(CityScene, ADueConstructionCompletesItsStepBeforeTheSceneStarts) {
    struct Case {
        int castel;
        double hoursAgo;
        int smithy, arena, dungeon, armySize;
    };
    // `castel` is the last step finished, and the construction under way is the one after it. From
    // 0 it completes step 1, the smithy; from 1 step 2, a house that raises the army from 18 to
    // 20; from 4 step 5, the temple with its six levels.
    const Case cases[] = {
        {0, 0, 1, 0, 0, 18},     // due exactly now: the smithy
        {1, 0.01, 0, 0, 0, 20},  // a house
        {2, 300, 0, 1, 0, 18},   // long ago: the arena
        {4, 1, 0, 0, 6, 18},     // the temple, six dungeon levels
        {11, 8, 0, 0, 0, 20},    // the last house
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.castel);
        AdministratorCity::resetStatics();
        // A completed step writes its building into this same save. Without the zeros the smithy
        // of the first round would still be 1 in the second, which expects 0.
        for (const char* k : {"Asmithy", "Aarena", "Adungeon"}) PlayerData::SetInt(k, 0);
        // Back to 18 for the same reason: the house of the second round saves 20, and the arena
        // after it has to leave the army at 18.
        PlayerData::SetInt("AarmySize", 18);
        PlayerData::SetInt("Acastel", c.castel);
        PlayerData::SetBool("Abuilding", true);
        // With 0 hours the moment equals now, which already counts as due.
        PlayerData::SetString("ATimeBuild", now().AddHours(-c.hoursAgo).ToString());
        AdministratorCity& a = create();  // not started yet
        // One step and no more, even when the moment is 300 hours past.
        EXPECT_EQ(AdministratorCity::castel, c.castel + 1);
        EXPECT_EQ(PlayerData::GetInt("Acastel"), c.castel + 1);
        // The cleared flag is saved along with the new step, so loading the city again does not
        // complete another one.
        EXPECT_EQ(PlayerData::GetBool("Abuilding"), 0);
        EXPECT_FALSE(a.building);
        EXPECT_EQ(PlayerData::GetInt("Asmithy"), c.smithy);
        EXPECT_EQ(AdministratorCity::smithy, c.smithy);
        EXPECT_EQ(PlayerData::GetInt("Aarena"), c.arena);
        EXPECT_EQ(PlayerData::GetInt("Adungeon"), c.dungeon);
        EXPECT_EQ(PlayerData::GetInt("AarmySize"), c.armySize);
        EXPECT_EQ(AdministratorCity::armySize, c.armySize);
    }
}

TEST_F(CityScene, BuildingsStandFromTheirConstructionStepAndAConstructionAheadWaits) {
    PlayerData::SetInt("Acastel", 4);
    PlayerData::SetBool("Abuilding", true);
    // One second ahead is the nearest miss at the precision of the saved text. In hours it is
    // -1/3600, about -0.00028, hence the tolerance below.
    PlayerData::SetString("ATimeBuild", now().AddSeconds(1).ToString());
    AdministratorCity& a = create();
    EXPECT_TRUE(a.building);
    EXPECT_EQ(AdministratorCity::castel, 4);
    EXPECT_NEAR(AdministratorCity::hoursBuild, -1.0 / 3600, 1e-9);
    // `find` sees active objects, so a model that is in the scene but switched off counts as not
    // standing.
    auto stands = [](const std::string& name) { return UI::find("Buildings/" + name + "/Model") != nullptr; };
    EXPECT_TRUE(stands("Smithy"));
    // Step 4 is reached exactly, so this house stands, while the temple of the step under
    // construction does not.
    EXPECT_TRUE(stands("House4"));
    EXPECT_FALSE(stands("Temple"));  // step 5
    EXPECT_FALSE(stands("House12"));
}

TEST_F(CityScene, BurningTerritoriesRecoverOnTheWallClockWhenTheCityStarts) {
    // The scene's territories need 0, 60, 150, 300, 500 and 800 splendour.
    const DateTime start = now();
    struct Case {
        const char* what;
        float splendor;
        std::string difficulties, burning;
        double minutesAgo;
        std::string left;
        bool rewritten;
    };
    // With 150 splendour three territories are open, and as all three burn they recover at once;
    // the same goes for both open ones at 60. Otherwise one recovers per period, from the front of
    // the list. Two maps at step 2 make a period of 12 minutes, so 30 minutes hold two periods:
    // "2,0,3" loses 2 and 0 and keeps 3. Exactly 12 minutes are a full period, 11 are not. With no
    // map won there is no period to wait for, and the whole list clears.
    const Case cases[] = {
        {"three open, three burning", 150, twenty("2,2"), "0,1,2", 0, "", true},
        {"two open, two burning", 60, twenty("2,2"), "0,1", 0, "", true},
        {"two periods of 12 minutes passed", 500, twenty("2,2"), "2,0,3", 30, "3", true},
        {"not yet a period", 500, twenty("2,2"), "3", 11, "3", false},
        {"a period", 500, twenty("2,2"), "3", 12, "", true},
        {"no map won: no period", 500, twenty("1"), "1,2", 0, "", true},
        {"nothing burning", 500, twenty("2,2"), "", 90, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdministratorCity::resetStatics();
        PlayerData::SetFloat("Asplendor", c.splendor);
        PlayerData::SetString("Adifficulties", c.difficulties);
        PlayerData::SetString("Aburning", c.burning);
        const std::string attackedAt = start.AddMinutes(-c.minutesAgo).ToString();
        PlayerData::SetString("ATimeAttack", attackedAt);
        AdministratorCity& a = open();
        EXPECT_EQ(saved("Aburning"), c.left);
        EXPECT_EQ(CommaList::join(a.burning), c.left);
        // The moment moves to now when something recovered or nothing burns. After 11 of 12
        // minutes it stays, or opening the city again and again would keep restarting the wait.
        EXPECT_EQ(saved("ATimeAttack"), c.rewritten ? start.ToString() : attackedAt);
        for (const Ref<territory>& place : a.territories) {
            // A slot without a territory is skipped.
            if (!place) continue;
            // At most one number is left in these cases, so the whole text can stand for it. A
            // case that leaves two would need the list split first.
            const bool burns = c.left == std::to_string(place->number);
            EXPECT_EQ(place->burning, burns) << place->number;
            EXPECT_EQ(place->fire->activeSelf(), burns) << place->number;
        }
    }
}

TEST_F(CityScene, TheStartRaisesTheKnightsLevelInMemoryOnly) {
    struct Case {
        int knights, playerLevel, expected;
    };
    // A player at level 9 lifts the knights from 1 to 4 but leaves a 5 as it is: the player's
    // level sets a floor, and the start does not lower what is above it.
    for (const Case& c : {Case{1, 9, 4}, Case{5, 9, 5}, Case{1, 1, 1}, Case{3, 6, 3}}) {
        SCOPED_TRACE(c.playerLevel);
        AdministratorCity::resetStatics();
        PlayerData::SetInt("AknightsLevel", c.knights);
        PlayerData::SetInt("playerLevel", c.playerLevel);
        open();
        EXPECT_EQ(AdministratorCity::knightsLevel, c.expected);
        // The saved level stays as it was, so the raise is worked out again at the next start.
        EXPECT_EQ(PlayerData::GetInt("AknightsLevel"), c.knights);
    }
}

TEST_F(CityScene, TheStartShowsTheTopStripResetsTheFlagsAndTurnsToTheCityView) {
    PlayerData::SetInt("playerLevel", 3);
    PlayerData::SetFloat("exp", 150);
    PlayerData::SetFloat("Agold", 999.9f);
    PlayerData::SetFloat("Asplendor", 62.5f);
    PlayerData::SetBool("sound", true);
    // The flags and the difficulty are set to the opposite of what the start leaves, so the checks
    // below prove that it writes them and does not merely find them.
    AdministratorCity::moveCamera = false;
    AdministratorCity::strCamera = AdministratorCity::talking = AdministratorCity::selectInventory = true;
    Variables::difficulty = 3;
    AdministratorCity& a = open();

    // Gold drops its fraction, 999.9 to "999", while splendour keeps it, 62.5 to "62.5".
    EXPECT_EQ(text("Canvas/Top/Gold"), "999");
    EXPECT_EQ(text("Canvas/Top/Splendor"), "62.5");
    EXPECT_EQ(text("Canvas/Top/Level"), "3");
    EXPECT_FLOAT_EQ(a.expBar->width(), 135);
    EXPECT_FLOAT_EQ(a.expBar->height(), 50);
    EXPECT_TRUE(AdministratorCity::moveCamera);
    EXPECT_TRUE(AdministratorCity::movePlayer);
    EXPECT_FALSE(AdministratorCity::strCamera);
    EXPECT_FALSE(AdministratorCity::talking);
    EXPECT_FALSE(AdministratorCity::selectInventory);
    EXPECT_FALSE(a.btTalk->activeSelf());
    EXPECT_EQ(Variables::difficulty, 1);
    // The highlighted button has to go back together with the difficulty, or the panel would mark
    // one choice while another is in force.
    EXPECT_EQ(AdministratorCity::attackDifficulty, a.difficultyButton);
    MoveCameraCity* camera = a.CameraCity->GetComponent<MoveCameraCity>();
    EXPECT_TRUE(camera->zoom);
    // Equal limits mean that the camera is held to the city's own bounds; one limit on each axis
    // is sampled.
    EXPECT_FLOAT_EQ(camera->xMax, camera->xMaxCity);
    EXPECT_FLOAT_EQ(camera->zMin, camera->zMinCity);
    EXPECT_TRUE(AdministratorCity::sound);
    EXPECT_EQ(a.btSound->sprite, a.SoundOn);
    EXPECT_TRUE(a.music->music->isPlaying());
}

}  // namespace
