// The end of a raid on the first map: what the win saves (the map's step, experience and level, gold, chest,
// burning territories) and how its panel plays, the defeat that saves nothing, one end a raid, and the
// mission's gems paid on the map.
#include <gmock/gmock.h>

#include <set>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/CameraCollision.h"
#include "combat/Stats.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Localization.h"
#include "platform/LocalizedText.h"
#include "platform/MemoryFileSystem.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::seedDrawing;

namespace {

// Twenty map steps with the first map's (entry 0) given.
std::string steps(const std::string& first) {
    // The other nineteen entries alternate between 1 and 2, so when a test compares the whole
    // text, a step written to another map's entry shows as well as a wrong value in entry 0.
    return first + ",1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1";
}

// A test prepares the save, loads the map, brings about an end with takeLastPlace or kill, and
// then checks moments counted from `start`. Whatever the map reads as it loads must therefore be
// saved before load().
class RaidEnd : public EngineTest {
protected:
    // The statics are reset first, so the values saved here are the ones the test starts from. A
    // test that needs others overwrites them before its load().
    RaidEnd() {
        zd::testing::resetGameStatics();
        PlayerData::SetInt("AarmySize", 18);
        PlayerData::SetBool("sound", true);
        PlayerData::SetInt("playerLevel", 5);
        PlayerData::SetFloat("exp", 0);
        PlayerData::SetFloat("Agold", 1000);
        PlayerData::SetString("Adifficulties", steps("1"));
        // With the last request cleared, requested() gives an empty text until this test's own
        // raid asks for a scene.
        LoadingPanel::lastLoad = nullptr;
    }
    // Time::timeScale and the game's statics outlive the fixture, so both are put back for the
    // tests that follow.
    ~RaidEnd() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
    }

    // Both pointers are taken afresh, since those of an earlier load() belong to the scene it
    // replaced. Tests that loop over cases load again in each one.
    AdministratorRansak& load() {
        t.engine().loadScene("Amap0");
        t.step(2);
        a = AdministratorRansak::admin.get();
        hero = a->PlayerB->GetComponent<Stats>();
        return *a;
    }
    // The last place falls to the player, the chest's draw being `chestDraw`; the time is noted.
    void takeLastPlace(int chestDraw = 5) {
        // The seed is set right before the place is taken, because any draw made in between would
        // use up the number meant for the chest.
        t.engine().services().random.reseed(seedDrawing(0, 9, chestDraw));
        // One place short of the map's total, so the single placeTaken() below is the one that
        // wins the raid, however many places the map holds.
        AdministratorRansak::placesB = AdministratorRansak::places - 1;
        a->placeTaken();
        start = Time::time;
    }
    // The damage is far above any life the hero has in these tests (340 at level 19 with armour),
    // and it goes through takeDamage so that the death follows its usual course.
    void kill(Stats& s) { s.takeDamage(1e6f, 0, 0, nullptr, {}); }
    // Runs on to the moment `s` seconds after `start`. Only the difference from now is run, so a
    // test must name its moments in rising order: at(1.15) after at(0.4) runs 0.75 s.
    void at(double s) { t.run(start + s - Time::time); }
    // The same count before and after an end shows that nothing at all was written, which reading
    // back single keys would not prove.
    int mutations() { return t.memoryFiles()->mutations(); }
    std::string requested() const { return LoadingPanel::lastLoad ? LoadingPanel::lastLoad->scene : ""; }
    // Keeps the one-shots played by the RaidAdmin object alone, each as its clip and volume, such
    // as "RaidCoins x4". The volume is part of the text, so heard() does not count a clip played
    // at another loudness.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::OneShot && e.object == "RaidAdmin")
                out.push_back(e.clip + " x" + toText(e.volumeScale));
        return out;
    }
    int heard(const std::string& sound) const {
        const std::vector<std::string> all = sounds();
        return int(std::count(all.begin(), all.end(), sound));
    }
    // The experience bar is drawn by its x scale: 0 is empty and 1 is full.
    float gauge() const { return a->Exp->transform()->localScale.x; }
    // In order: level, life, energy, attack, defence.
    std::vector<std::string> stats() const {
        std::vector<std::string> out;
        for (const Ref<Text>& s : {a->textLevel, a->textHeal, a->textEnergy, a->textAttack, a->textDefense})
            out.push_back(s->text);
        return out;
    }
    // The reward text's every change until `until` s after the win began.
    std::vector<std::pair<double, std::string>> rewardShown(double until) {
        // The first entry is the text found at the call, so its time is that of the call and not
        // of a change. After it, an entry is added only when the text differs from the last one:
        // 0, 0, 100, 100 gives two entries.
        std::vector<std::pair<double, std::string>> out;
        while (Time::time < start + until) {
            const std::string now = a->textReward->text;
            if (out.empty() || out.back().second != now) out.emplace_back(Time::time - start, now);
            t.step();
        }
        return out;
    }

    double start = 0;
    AdministratorRansak* a = nullptr;
    Stats* hero = nullptr;
};

TEST_F(RaidEnd, TheMapsStepRisesOnlyWhenRaidedAtItBelowThree) {
    // The step rises by one when it equals the difficulty played and is below 3: 2 raided at 2
    // becomes 3, while 1 raided at 2 stays 1.
    struct Case {
        std::string saved;
        int difficulty;
        std::string after;
    } cases[] = {
        {steps("2"), 2, steps("3")},
        {steps("3"), 3, steps("3")},
        {steps("1"), 2, steps("1")},
        {steps("1"), 1, steps("2")},
        {"3", 3, "3"},  // saved short and not raised: not written out padded
        {"", 1, ""},    // no step of this map's own: the win goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved + " at difficulty " + toText(c.difficulty));
        PlayerData::SetString("Adifficulties", c.saved);
        // The win adds to the saved gold, so it is set back for each case.
        PlayerData::SetFloat("Agold", 1000);
        Variables::difficulty = c.difficulty;
        load();
        takeLastPlace();
        EXPECT_EQ(PlayerData::GetString("Adifficulties"), c.after);
        // The gold is paid whether or not the step rose, even with no saved steps.
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 1000 + Variables::reward);
    }
}

TEST_F(RaidEnd, AWinSavesEveryRewardAndPlaysThePanelThroughTheLevelUp) {
    // Level 19 takes 1900 experience. This win gives 140, so 1850 becomes 1990: level 20 is
    // reached and 90 carry over.
    PlayerData::SetInt("playerLevel", 19);
    PlayerData::SetFloat("exp", 1850);
    PlayerData::SetString("Adifficulties", steps("2"));
    PlayerData::SetString("chest1", "3");
    PlayerData::SetString("chest2", "8");
    PlayerData::SetString("Aburning", "3");
    Variables::difficulty = 2;
    Variables::reward = 250;
    // Armour of life 50 with the energy power (+4), a sword of attack 20, a shield of defence 10.
    PlayerData::SetString("helmet", "void");
    PlayerData::SetString("armor", "a,1,0,energy");
    PlayerData::SetString("weapon", "w,1,0,na");
    PlayerData::SetString("shild", "s,5,0,na");
    load();
    // Taken before the win, which hangs the pivot on pointCamera and switches the boom off, so
    // that the checks below look at the same two objects.
    Transform* pivot = a->cameraPlayerTaramsform;
    CameraCollision* boom = pivot->gameObject()->GetComponentInChildren<CameraCollision>(true);
    ASSERT_TRUE(boom);
    takeLastPlace(5);

    // The save is checked before any time runs: the rewards are written as the last place falls,
    // not as the panel plays.
    EXPECT_EQ(PlayerData::GetString("Adifficulties"), steps("3"));
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 1250);
    EXPECT_EQ(PlayerData::GetInt("playerLevel"), 20);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("exp"), 90);
    // The chest is listed under the level after the win, 20 and not 19.
    EXPECT_EQ(PlayerData::GetString("chest1"), "3,20");
    EXPECT_EQ(PlayerData::GetString("chest2"), "8");
    // The territory joins the list by its number, which is 0 for this map.
    EXPECT_EQ(PlayerData::GetString("Aburning"), "3,0");
    EXPECT_TRUE(a->chest1->activeSelf());
    EXPECT_FALSE(a->chest2->activeSelf());

    // The panel and the fixed win camera at once; the stats of level 19: life 100 x 2.9 + 50, energy 10 + 4,
    // attack 20 + 10 x 2.9, defence 10 + 5 x 2.9.
    EXPECT_THAT(stats(), ::testing::ElementsAre("19", "340", "14", "49", "24"));
    EXPECT_EQ(a->textReward->text, "0");
    EXPECT_FLOAT_EQ(gauge(), 1850.f / 1900);
    EXPECT_TRUE(a->guiWin->activeInHierarchy() && a->panelExperience->activeInHierarchy());
    EXPECT_FALSE(a->guiMain->activeSelf() || a->guiMainB->activeSelf());
    EXPECT_FALSE(AdministratorRansak::strCamera || AdministratorRansak::movePlayer);
    EXPECT_TRUE(a->CameraPlayer->activeInHierarchy());
    EXPECT_FALSE(boom->enabled());
    EXPECT_EQ(pivot->parent(), a->pointCamera.get());
    EXPECT_EQ(pivot->position(), a->pointCamera->position());
    EXPECT_EQ(a->PlayerB->transform()->position(), a->pointPlayer->position());
    EXPECT_EQ(heard("RaidVictory x10"), 1);
    at(0.4);
    EXPECT_FLOAT_EQ(a->guiWin->transform()->localScale.x, 1);

    // From 1.2 s the gauge fills to full in (1 - 90/140) x 4 s, then refills to 90/2000 in the rest of 4 s.
    const double toFull = 1.2 + (1 - 90.0 / 140) * 4;
    at(1.15);
    EXPECT_FLOAT_EQ(gauge(), 1850.f / 1900);
    EXPECT_FALSE(a->expFlame->activeSelf());
    at(toFull - 0.05);
    EXPECT_GT(gauge(), 0.99f);
    EXPECT_LT(gauge(), 1);
    EXPECT_TRUE(a->expFlame->activeSelf());
    EXPECT_EQ(a->textLevel->text, "19");
    EXPECT_FALSE(a->expExplosion->activeSelf());
    at(toFull + 0.1);
    // At level 20 the factor is 3 instead of 2.9: life 100 x 3 + 50, attack 20 + 10 x 3, defence
    // 10 + 5 x 3. Energy does not grow with the level.
    EXPECT_THAT(stats(), ::testing::ElementsAre("20", "350", "14", "50", "25"));
    EXPECT_TRUE(a->expExplosion->activeSelf());
    // The gauge has started again from empty and is still below where it will stop.
    EXPECT_LT(gauge(), 90.f / 2000);
    EXPECT_GT(a->UiLevel->transform()->localScale.x, 1.2f);
    at(5.19);
    // Taken just before the fill ends at 5.2 s, hence the small tolerance.
    EXPECT_NEAR(gauge(), 90.f / 2000, 0.001);
    EXPECT_FLOAT_EQ(a->UiDefense->transform()->localScale.x, 1);
    EXPECT_EQ(heard("RaidExp x2"), 1);
    EXPECT_EQ(heard("RaidExpExplosion x3"), 1);
    at(5.25);
    EXPECT_FALSE(a->expFlame->activeSelf());

    // The camera turns away as the panel scales out, and the resources page comes in.
    const Vector3 turnedFrom = a->pointCamera->eulerAngles();
    at(6.25);
    EXPECT_NE(a->pointCamera->eulerAngles(), turnedFrom);
    EXPECT_TRUE(a->panelExperience->activeSelf());
    at(7.25);
    EXPECT_FALSE(a->panelExperience->activeSelf());
    EXPECT_TRUE(a->panelResources->activeSelf());

    // The gold counted out from 7.7 s, 0.1 s apart.
    const auto shown = rewardShown(10);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].second, "0");
    // The changes fall at 7.7, 7.8 and 7.9 s. The tolerance allows for the frame in which each one
    // is first seen.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i].first, 7.7 + 0.1 * double(i - 1), 0.02);
    EXPECT_EQ(shown[1].second, "100");
    EXPECT_EQ(shown[3].second, "250");
    // 100 and 200 each sound a coin; the closing 250 is silent.
    EXPECT_EQ(heard("RaidCoins x4"), 2);

    // The panel stays until its way home.
    ASSERT_TRUE(UI::tap(*UI::find("Canvas/Win/Resources/Home")));
    EXPECT_TRUE(a->guiLoad->activeSelf());
    EXPECT_EQ(requested(), "CityA");
}

TEST_F(RaidEnd, AtTheTopLevelNoExperienceIsGained) {
    PlayerData::SetInt("playerLevel", 20);
    PlayerData::SetFloat("exp", 500);
    load();
    takeLastPlace();
    EXPECT_EQ(PlayerData::GetInt("playerLevel"), 20);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("exp"), 500);
    EXPECT_EQ(PlayerData::GetString("chest1"), "20");
    // 500 of the 2000 that level 20 takes.
    EXPECT_FLOAT_EQ(gauge(), 0.25f);
    // Past 5.2 s, when a gauge that had something to gain would have finished filling.
    at(6);
    EXPECT_FLOAT_EQ(gauge(), 0.25f);
    EXPECT_EQ(a->textLevel->text, "20");
    EXPECT_FALSE(a->expExplosion->activeSelf());
    EXPECT_EQ(heard("RaidExpExplosion x3"), 0);
}

TEST_F(RaidEnd, TheGoldIsCountedInHundredsThenShownWhole) {
    // Hundreds are counted while they stay below the reward, and then the reward itself is shown
    // without a coin. That is why 100 sounds none, and why 1050.5 sounds ten and ends on 1050, its
    // fraction dropped from the text only.
    struct Case {
        float reward;
        std::vector<std::string> counted;
        int coins;  // one a hundred counted
    } cases[] = {
        {250, {"0", "100", "200", "250"}, 2},
        {100, {"0", "100"}, 0},
        {0, {"0"}, 0},
        {1050.5f, {"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000", "1050"}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        Variables::reward = c.reward;
        PlayerData::SetFloat("Agold", 1000);
        load();
        // Emptied after the load, so that one case's coins are not added to the next one's.
        AudioRecord::get().clear();
        takeLastPlace();
        std::vector<std::string> counted;
        // The longest count, 1050.5, starts at 7.7 s and shows its last text at about 8.7 s, so 10
        // s covers it.
        for (const auto& [when, text] : rewardShown(10)) counted.push_back(text);
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(heard("RaidCoins x4"), c.coins);
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 1000 + c.reward);
    }
}

TEST_F(RaidEnd, TheChestWonAndTheBurningTerritoryJoinTheirLists) {
    // Draw 0 gives the second kind of chest and the others the first; 5 and 9 stand for those. An
    // empty list takes its first entry without a comma, and a territory already listed is added
    // again.
    struct Case {
        int draw;
        std::string chest1, chest2, burning;  // before
        std::string chest1After, chest2After, burningAfter;
    } cases[] = {
        {5, "", "", "", "5", "", "0"},
        {9, "3", "7", "1,3", "3,5", "7", "1,3,0"},
        {0, "3", "", "", "3", "5", "0"},  // the one draw in ten for the second kind
        {0, "", "6", "0", "", "6,5", "0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // Experience left by the earlier cases could add up to level 6, and the chest would then
        // be listed as 6 instead of 5.
        PlayerData::SetInt("playerLevel", 5);
        PlayerData::SetFloat("exp", 0);
        PlayerData::SetString("chest1", c.chest1);
        PlayerData::SetString("chest2", c.chest2);
        PlayerData::SetString("Aburning", c.burning);
        load();
        takeLastPlace(c.draw);
        EXPECT_EQ(PlayerData::GetString("chest1"), c.chest1After);
        EXPECT_EQ(PlayerData::GetString("chest2"), c.chest2After);
        EXPECT_EQ(PlayerData::GetString("Aburning"), c.burningAfter);
        EXPECT_EQ(a->chest1->activeSelf(), c.draw != 0);
        EXPECT_EQ(a->chest2->activeSelf(), c.draw == 0);
    }
}

TEST_F(RaidEnd, TheDefeatHidesTheHudAndLoadsTheCitySavingNothing) {
    load();
    const float rest = a->mainGui;
    // Counted after the load, so that only what the defeat writes could change it.
    const int saved = mutations();
    kill(*hero);
    start = Time::time;
    EXPECT_FALSE(AdministratorRansak::strCamera || AdministratorRansak::movePlayer);
    // The HUD rests for 2 s after the death, then slides away, and the city is asked for at 3 s.
    // Each change is checked shortly before and after its moment.
    at(1.95);
    EXPECT_FLOAT_EQ(a->guiMain->transform()->localPosition.y, rest);
    EXPECT_TRUE(AdministratorRansak::guiOn);
    at(2.05);
    EXPECT_FALSE(AdministratorRansak::guiOn);
    at(2.3);
    EXPECT_FALSE(a->guiMain->activeSelf() || a->guiMainB->activeSelf());
    at(2.95);
    EXPECT_EQ(requested(), "");
    at(3.05);
    EXPECT_EQ(requested(), "CityA");
    EXPECT_TRUE(a->guiLoad->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(mutations(), saved);
}

TEST_F(RaidEnd, ARaidEndsOnceTheFirstEndStanding) {
    {
        SCOPED_TRACE("the hero falls on the win spot");
        load();
        takeLastPlace();
        at(2);
        // Counted at 2 s, when the win's own saves are done.
        const int saved = mutations();
        kill(*hero);
        a->winB();  // a second win from the scene does nothing either
        // Long past the 3 s after which a defeat would ask for the city, that is 5 s here, and
        // past the end of the gold count: 1000 is reached at about 8.6 s.
        at(9);
        EXPECT_EQ(requested(), "");
        EXPECT_EQ(mutations(), saved);
        EXPECT_TRUE(a->guiWin->activeSelf());
        EXPECT_EQ(a->textReward->text, "1000");
    }
    {
        SCOPED_TRACE("the last place falls after the hero");
        load();
        const int saved = mutations();
        kill(*hero);
        // The time runs from the hero's death. The place is taken by hand below because
        // takeLastPlace() would move `start`.
        start = Time::time;
        AdministratorRansak::placesB = AdministratorRansak::places - 1;
        a->placeTaken();
        a->winB();
        EXPECT_TRUE(AdministratorRansak::guiOn);  // no slide but the defeat's
        EXPECT_FALSE(a->guiWin->activeSelf());
        at(3.05);
        EXPECT_EQ(requested(), "CityA");
        EXPECT_EQ(mutations(), saved);
    }
}

TEST_F(RaidEnd, TheMissionPaysFiftyGemsEachTimeAndClearsTheMissionKeys) {
    PlayerData::SetInt("gems", 40);
    // Mission type 0 and place 0 are a real mission, since -1 stands for none. Both must be saved
    // before the load for the map to show its picture.
    PlayerData::SetInt("missionTypeA", 0);
    PlayerData::SetInt("missionPlaceA", 0);
    load();
    GameObject& notice = *a->guiAddGems;
    ASSERT_TRUE(a->missionImg->activeSelf());
    a->StartCoroutine(a->showCanvAddGems(2.5f));
    start = Time::time;
    // The gems are saved and the mission cleared as the coroutine starts, before its wait of 2.5
    // s; only the notice comes later.
    EXPECT_EQ(PlayerData::GetInt("gems"), 90);
    EXPECT_EQ(PlayerData::GetInt("missionTypeA"), -1);
    EXPECT_EQ(PlayerData::GetInt("missionPlaceA"), -1);
    EXPECT_EQ(AdministratorRansak::mission, 0);
    EXPECT_FALSE(a->missionImg->activeSelf());

    at(2.45);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_EQ(heard("RaidGems x2"), 0);
    at(2.55);
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_EQ(heard("RaidGems x2"), 1);
    // The notice is switched on at scale 0 and grows from there, reaching full size by 2.95 s.
    EXPECT_FLOAT_EQ(notice.transform()->localScale.x, 0);
    at(2.95);
    EXPECT_FLOAT_EQ(notice.transform()->localScale.x, 1);
    at(4.85);
    EXPECT_LT(notice.transform()->localScale.x, 1);
    at(4.95);
    EXPECT_FALSE(notice.activeSelf());

    // A second payout in the same raid: the gems read at the start + 100.
    a->StartCoroutine(a->showCanvAddGems(0));
    EXPECT_EQ(PlayerData::GetInt("gems"), 140);
}

TEST_F(RaidEnd, TheWinPanelAndTheGemsNoticeSpeakEveryLocale) {
    load();
    // Inactive objects are included, as both panels are hidden until a win or a payout.
    std::vector<LocalizedText*> texts = a->guiWin->GetComponentsInChildren<LocalizedText>(true);
    for (LocalizedText* l : a->guiAddGems->GetComponentsInChildren<LocalizedText>(true)) texts.push_back(l);
    // A fixed count, so that a text lost from either panel fails here instead of going unchecked.
    ASSERT_EQ(texts.size(), 11u);
    Engine::current().module<Localization>()->fallbackCode = "none";  // a missing entry must show as missing
    std::set<std::string> titles;
    for (int locale = 0; locale < 10; ++locale) {
        LocalizationSettings::setSelectedLocale(locale);
        // The texts sit in hidden panels, so each is refreshed by hand after the change of
        // language and before it is read.
        for (LocalizedText* l : texts) l->refresh();
        t.step(2);
        for (LocalizedText* l : texts) {
            const std::string shown = l->gameObject()->GetComponent<Text>()->text;
            EXPECT_NE(shown, Localization::missingText(l->table, l->key)) << locale << " " << l->key;
            EXPECT_FALSE(shown.empty()) << locale << " " << l->key;
            if (l->key == "victory") titles.insert(shown);
        }
    }
    EXPECT_EQ(titles.size(), 10u);  // a text of its own in each column
}

}  // namespace
