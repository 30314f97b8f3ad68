// The dungeon controller: what it reads and resets, the team lists and the creature counter, sound, the HUD
// and the pause, the win with its rewards and panel, the defeat, and the one end a run has.
#include "DungeonFixture.h"
#include "platform/Tween.h"

using namespace zd;
using zd::testing::DungeonTest;

namespace {

// Helpers over the dungeon fixture, whose scene(), hero, controller `a` and clock `t` the tests
// share. A test writes the save keys first and then calls scene(), because the controller reads
// them while it is created and started. After that it moves time on with t.step() and t.run() and
// looks just before and just after the moment something is due. Saved values and static fields
// outlive a scene, so a test that builds several scenes sets or clears what the next one depends
// on.
class AdministratorDungeonTest : public DungeonTest {
protected:
    // Matches the clip together with its volume, so the same click played at another volume would
    // not count.
    int clicks() const {
        int n = 0;
        for (const std::string& s : sounds()) n += s == "Click x2";
        return n;
    }
    // True once a Play event for the song is on record. A later stop is not looked at, so this
    // tells that the music was started, not that it still sounds.
    bool musicPlaying() const {
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::Play && e.clip == "Song") return true;
        return false;
    }
    // The frame stepped here lets the new fighter start before a test strikes it.
    StatsD& boss() {
        StatsD& b = fighter("Boss", StatsD::Type::boss, "TeamA", {0, 0, 1});
        t.step();
        return b;
    }
    // The blow is far larger than any life used here: if defence let only a fifth through, 200,000
    // would still land, against a life of a few hundred.
    static void kill(StatsD& victim, StatsD& by) {
        victim.readyA = false;
        victim.takeDamage(1e6f, 1, 0, by.transform(), {});
    }
    // Equals kTopRest while the HUD is in place and kTopRest + 300 once it has slid out for the
    // pause.
    float topY() const { return a->guiMain->transform()->localPosition.y; }
    float bottomY() const { return a->guiMainB->transform()->localPosition.y; }
};

TEST_F(AdministratorDungeonTest, CreationAndStartReadTheSaveAndStartANewRun) {
    PlayerData::SetInt("playerLevel", 7);
    PlayerData::SetFloat("exp", 320);
    PlayerData::SetString("chest3", "2,5");
    PlayerData::SetBool("gui", false);
    // These static fields are given the leftovers of an earlier run. With their usual values in
    // place, the checks below could not tell a reset from a field nobody touched.
    AdministratorDungeon::enemiesI = 4;
    AdministratorDungeon::movePlayer = false;
    AdministratorDungeon::won = true;
    AdministratorDungeon::TeamA.push_back(t.create("Stale")->transform());

    scene();
    EXPECT_EQ(AdministratorDungeon::admin.get(), a);
    EXPECT_EQ(AdministratorDungeon::playerLevel, 7);
    EXPECT_FLOAT_EQ(a->exp, 320);
    EXPECT_EQ(a->chestType2, "2,5");
    EXPECT_FALSE(AdministratorDungeon::gui);
    EXPECT_EQ(AdministratorDungeon::enemiesI, 0);
    EXPECT_TRUE(AdministratorDungeon::TeamA.empty());
    EXPECT_TRUE(AdministratorDungeon::movePlayer);
    EXPECT_FALSE(AdministratorDungeon::won);
    EXPECT_FLOAT_EQ(a->expPerDungeon, 70);
    EXPECT_TRUE(AdministratorDungeon::sound);
    EXPECT_EQ(a->btSound->sprite, a->SoundOn);
    EXPECT_TRUE(musicPlaying());
    // The song is missing from this list although it plays, which is why musicPlaying() searches
    // the event record instead.
    EXPECT_THAT(sounds(), ::testing::ElementsAre("Teleport x3"));
    EXPECT_TRUE(a->teleporEffect->activeSelf());
    // Each stat's value, not the word beside it.
    EXPECT_EQ(a->textLevel.get(), a->UiLevel->transform()->Find("Value")->gameObject()->GetComponent<Text>());
    EXPECT_EQ(a->textDefense.get(), a->UiDefense->transform()->Find("Value")->gameObject()->GetComponent<Text>());
}

TEST_F(AdministratorDungeonTest, WithTheSoundOffNothingPlaysUntilThePauseSwitchesItOn) {
    PlayerData::SetBool("sound", false);
    scene();
    EXPECT_FALSE(AdministratorDungeon::sound);
    EXPECT_EQ(a->btSound->sprite, a->SoundOff);
    EXPECT_FALSE(musicPlaying());
    EXPECT_THAT(sounds(), ::testing::IsEmpty());

    a->showCanvPause();
    EXPECT_EQ(clicks(), 0);
    a->buttonSound();
    EXPECT_TRUE(musicPlaying());
    // The press that turns the sound on is itself heard, so the switch takes effect before the
    // click is played.
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(PlayerData::GetBool("sound"), 0);  // saved as the panel closes
    a->hideCanvPause();
    EXPECT_EQ(PlayerData::GetBool("sound"), 1);
    a->buttonSound();
    EXPECT_FALSE(AdministratorDungeon::sound);
    EXPECT_EQ(a->btSound->sprite, a->SoundOff);
}

TEST_F(AdministratorDungeonTest, TheTeamListsHoldEachLivingFighterOnce) {
    scene();
    StatsD& creature = fighter("Creature", StatsD::Type::normal);
    StatsD& fallen = fighter("Fallen", StatsD::Type::normal);
    // A fighter without life must be refused by addEnemy(), even when it is offered with a valid
    // team.
    fallen.heal = 0;
    t.step();
    AdministratorDungeon::addEnemy(creature.transform(), "TeamA");
    AdministratorDungeon::addEnemy(creature.transform(), "TeamA");
    AdministratorDungeon::addEnemy(fallen.transform(), "TeamA");
    // A tag that names no team adds the hero to neither list; the sizes below would show it.
    AdministratorDungeon::addEnemy(hero->transform(), "Untagged");
    AdministratorDungeon::addEnemy(hero->transform(), "TeamB");
    ASSERT_EQ(AdministratorDungeon::TeamA.size(), 1u);
    EXPECT_EQ(AdministratorDungeon::TeamA[0].get(), creature.transform());
    EXPECT_EQ(AdministratorDungeon::TeamB.size(), 1u);
    AdministratorDungeon::removeEnemy(creature.transform(), "TeamA");
    // Removing a fighter who has already left the list must do nothing.
    AdministratorDungeon::removeEnemy(creature.transform(), "TeamA");
    EXPECT_TRUE(AdministratorDungeon::TeamA.empty());
}

TEST_F(AdministratorDungeonTest, TheCounterFollowsTheCreaturesDownToZero) {
    scene();
    std::vector<StatsD*> creatures;
    for (int i = 0; i < 3; ++i) {
        // The middle creature is a ghost, so the counter is shown to include ghosts as well as
        // normal creatures.
        creatures.push_back(&fighter("Creature" + std::to_string(i), i == 1 ? StatsD::Type::ghost
                                                                             : StatsD::Type::normal));
        t.step();
        EXPECT_EQ(a->enemies->text, std::to_string(i + 1));
    }
    std::vector<std::string> shown;
    for (StatsD* c : creatures) {
        kill(*c, *hero);
        // Read with no frame in between, so the text has to change within the killing blow itself.
        shown.push_back(a->enemies->text);
    }
    EXPECT_THAT(shown, ::testing::ElementsAre("2", "1", "0"));
    EXPECT_EQ(AdministratorDungeon::enemiesI, 0);
}

TEST_F(AdministratorDungeonTest, TheWinPaysExperienceGemsAndAChest) {
    // A win adds 70 experience, and the checked levels end at 100 times their number. In the last
    // row 100 + 70 = 170 stays below 800, so level 8 remains. The chest is appended after a comma,
    // or stands alone when the saved list is empty.
    struct Case {
        int level;
        float exp;
        std::string chest;
        int levelAfter;
        float expAfter;
        std::string chestAfter;
    } cases[] = {
        {5, 480, "", 6, 50, "7"},          // 550 reaches 500: the next level, 50 kept
        {19, 1850, "3", 20, 20, "3,7"},    // 1920 reaches 1900
        {20, 1990, "3,4", 20, 1990, "3,4,7"},  // nothing more to gain at 20
        {8, 100, "", 8, 170, "7"},
    };
    // The dungeon's number is what the win appends to the chest list, hence the 7 in each expected
    // value.
    Variables::levelDungeon = 7;
    for (const Case& c : cases) {
        PlayerData::SetInt("playerLevel", c.level);
        PlayerData::SetFloat("exp", c.exp);
        PlayerData::SetString("chest3", c.chest);
        PlayerData::SetInt("gems", 100);
        scene();
        StatsD& b = boss();
        kill(b, *hero);
        SCOPED_TRACE(c.level);
        EXPECT_TRUE(AdministratorDungeon::won);
        // The win is flagged at the blow but paid 2.5 s later. The save is still unchanged at 2.45
        // s and complete at 2.55 s.
        t.run(2.45);
        EXPECT_EQ(PlayerData::GetInt("playerLevel"), c.level);
        EXPECT_EQ(PlayerData::GetInt("gems"), 100);
        t.run(0.1);
        EXPECT_EQ(PlayerData::GetInt("playerLevel"), c.levelAfter);
        EXPECT_EQ(AdministratorDungeon::playerLevel, c.levelAfter);
        EXPECT_FLOAT_EQ(PlayerData::GetFloat("exp"), c.expAfter);
        EXPECT_EQ(*PlayerData::GetString("chest3"), c.chestAfter);
        EXPECT_THAT(PlayerData::GetInt("gems"), ::testing::AllOf(::testing::Ge(104), ::testing::Le(110)));
        EXPECT_FALSE(AdministratorDungeon::movePlayer);
        // Nothing but the reward's keys.
        t.run(20);
        // Twenty more seconds outlast the whole panel sequence, so a second payment would show as
        // another 7 in the list.
        EXPECT_EQ(*PlayerData::GetString("chest3"), c.chestAfter);
        // The next case needs a new controller, since this one has already read its save and ended
        // its run.
        clearScene();
    }
}

// The win's gems come from 4 to 10, both ends included: the draw that would give 11 from 4..11 gives one of
// 4..10, and the draws that give 4 and 10 from 4..10 pay exactly those.
TEST_F(AdministratorDungeonTest, TheWinsGemsAreDrawnFromFourToTen) {
    struct Case {
        int lo, hi, value;
    } cases[] = {{4, 11, 11}, {4, 10, 10}, {4, 10, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PlayerData::SetInt("gems", 100);
        scene();
        kill(boss(), *hero);
        t.run(2.45);
        // Seeded only 0.05 s before the payment, so that other draws have little chance to use up
        // the prepared number first.
        services().random.reseed(zd::testing::seedDrawing(c.lo, c.hi, c.value));
        t.run(0.1);
        const int gems = PlayerData::GetInt("gems") - 100;
        // Only a draw from the true range can be foretold exactly. The 4 to 11 case merely has to
        // stay within the bounds.
        if (c.hi == 10) {
            EXPECT_EQ(gems, c.value);
        } else {
            EXPECT_GE(gems, 4);
            EXPECT_LE(gems, 10);
        }
        clearScene();
    }
}

TEST_F(AdministratorDungeonTest, TheWinPanelShowsTheStatsFillsTheGaugeAndCountsTheGems) {
    PlayerData::SetInt("playerLevel", 19);
    PlayerData::SetFloat("exp", 1850);
    InventoryD::itemsHeal = 50;
    InventoryD::itemsDamage = 20;
    InventoryD::itemsDefense = 10;
    InventoryD::itemsEnergy = 4;
    PlayerData::SetInt("gems", 0);
    scene();
    // The hero is caught with his shield up and in mid-swing, so the check after the win can show
    // that both flags are cleared.
    hero->playercontrol->shild = hero->playercontrol->attacking = true;
    StatsD& b = boss();
    kill(b, *hero);
    const double start = Time::time;
    // Runs on to `s` seconds after the killing blow. Each call measures from the same start, so
    // rounding to whole frames does not add up, and the times passed must therefore ascend.
    auto at = [&](double s) { t.run(start + s - Time::time); };

    // What a stat shows: its word and its value beside it.
    auto shown = [](const Ref<GameObject>& stat) {
        auto text = [&](const char* part) {
            return stat->transform()->Find(part)->gameObject()->GetComponent<Text>()->text.str();
        };
        return text("Label") + " " + text("Value");
    };
    auto shownStats = [&] {
        std::vector<std::string> out;
        for (const Ref<GameObject>* s : {&a->UiLevel, &a->UiHeal, &a->UiEnergy, &a->UiAttack, &a->UiDefense})
            out.push_back(shown(*s));
        return out;
    };
    at(2.55);
    // Level 19: life 100 x 2.9 + 50, energy 10 + 4, attack 20 + 10 x 2.9, defence 10 + 5 x 2.9.
    EXPECT_THAT(shownStats(),
                ::testing::ElementsAre("Level 19", "Life 340", "Energy 14", "Attack 49", "Defence 24"));
    EXPECT_EQ(a->textReward->text, "0");
    // The reward is already saved by now, yet the gauge still begins from the experience held
    // before it.
    EXPECT_NEAR(a->Exp->transform()->localScale.x, 1850.f / 1900, 0.01);
    EXPECT_TRUE(a->guiWin->activeSelf());
    EXPECT_FALSE(a->guiMain->activeSelf() || a->guiMainB->activeSelf());
    EXPECT_EQ(a->Camera->parent(), a->pointCamera.get());
    EXPECT_EQ(a->Camera->position(), a->pointCamera->position());
    EXPECT_EQ(hero->transform()->position(), a->pointPlayer->position());
    EXPECT_FALSE(hero->playercontrol->shild || hero->playercontrol->attacking);

    // The gauge fills from 1.2 s to full in (1 - 20/70) x 4 s, then refills to 20/2000 in the rest of the 4 s.
    const double fillStart = 2.5 + 1.2, toFull = (1 - 20.0 / 70) * 4;
    // Of the 70 points, 50 fill the bar from 1850 to 1900, which takes 50/70 of 4 s, about 2.86 s.
    // The bar is thus full about 6.56 s after the blow, and the checks fall on either side of
    // that.
    at(fillStart + toFull - 0.05);
    EXPECT_EQ(shown(a->UiLevel), "Level 19");
    EXPECT_FALSE(a->expExplosion->activeSelf());
    EXPECT_TRUE(a->expFlame->activeSelf());
    at(fillStart + toFull + 0.1);
    EXPECT_EQ(shown(a->UiLevel), "Level 20");
    // At level 20 the factor rises from 2.9 to 3, giving 100 x 3 + 50 = 350.
    EXPECT_EQ(shown(a->UiHeal), "Life 350");
    EXPECT_TRUE(a->expExplosion->activeSelf());
    // The level swells as it changes and must be back at its normal size before the gauge stops.
    EXPECT_GT(a->UiLevel->transform()->localScale.x, 1.2f);
    at(fillStart + 4 - 0.01);
    EXPECT_NEAR(a->Exp->transform()->localScale.x, 0.01, 0.002);
    EXPECT_FLOAT_EQ(a->UiLevel->transform()->localScale.x, 1);
    at(fillStart + 4.05);
    EXPECT_FALSE(a->expFlame->activeSelf());

    // The resources page, then the gems counted 1..g, 0.1 s apart, after one gems sound.
    const double count = fillStart + 4 + 1 + 1 + 0.5;
    // `count` is 10.2 s after the blow and the page changes half a second earlier, at 9.7 s. These
    // two checks enclose that moment.
    at(count - 0.55);
    EXPECT_FALSE(a->panelResources->activeSelf());
    at(count - 0.45);
    EXPECT_TRUE(a->panelResources->activeSelf());
    EXPECT_FALSE(a->panelExperience->activeSelf());
    EXPECT_EQ(a->textReward->text, "0");
    at(count + 0.01);
    // The save started with no gems, so the balance is exactly what the win paid.
    const int g = PlayerData::GetInt("gems");
    std::vector<std::string> counted = {a->textReward->text};
    for (int n = 2; n <= g; ++n) {
        // Number n appears (n - 1) x 0.1 s after the first and is read 0.01 s later: the fourth at
        // 10.2 + 0.3 + 0.01 = 10.51 s.
        at(count + (n - 1) * 0.1 + 0.01);
        counted.push_back(a->textReward->text);
    }
    // Even ten gems are counted within 0.9 s, so by now the text must have stopped at the total.
    at(count + 2);
    std::vector<std::string> expected;
    for (int n = 1; n <= g; ++n) expected.push_back(std::to_string(n));
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(a->textReward->text, std::to_string(g));
    const std::vector<std::string> heard = sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Gems x2"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Exp x2"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ExpBoom x3"), 1);

    a->buttonHome();
    EXPECT_FALSE(a->guiWin->activeSelf());
    EXPECT_TRUE(a->guiLoad->activeSelf());
    EXPECT_EQ(requested(), "CityA");
}

TEST_F(AdministratorDungeonTest, TheDefeatHidesTheHudAndLoadsTheCityWritingNothing) {
    PlayerData::SetInt("playerLevel", 4);
    PlayerData::SetInt("gems", 30);
    scene();
    StatsD& creature = fighter("Creature", StatsD::Type::normal, "TeamA", {0, 0, 1});
    t.step();
    kill(*hero, creature);
    EXPECT_FALSE(AdministratorDungeon::movePlayer);
    // The HUD is still at rest 1.9 s after the death, hidden by 2.25 s, and the city is requested
    // only after that, by 3.05 s.
    t.run(1.9);
    EXPECT_FLOAT_EQ(topY(), kTopRest);
    t.run(0.35);
    EXPECT_FALSE(a->guiMain->activeSelf() || a->guiMainB->activeSelf());
    EXPECT_EQ(requested(), "");
    t.run(0.8);
    EXPECT_EQ(requested(), "CityA");
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(PlayerData::GetInt("playerLevel"), 4);
    EXPECT_EQ(PlayerData::GetInt("gems"), 30);
    // The key was never written, so the lookup yields nothing, not an empty list.
    EXPECT_FALSE(PlayerData::GetString("chest3"));
}

TEST_F(AdministratorDungeonTest, ARunHasOneEnd) {
    // The boss falls to a blow that lands after the hero's death: no win.
    PlayerData::SetInt("gems", 30);
    scene();
    StatsD& b = boss();
    kill(*hero, b);
    // No frame passes between the two deaths, so the hero's must close the run at once.
    kill(b, *hero);
    EXPECT_FALSE(AdministratorDungeon::won);
    // Long enough for a reward due at 2.5 s to have been paid.
    t.run(2.9);
    EXPECT_EQ(PlayerData::GetInt("gems"), 30);
    EXPECT_FALSE(a->guiWin->activeSelf());
    clearScene();

    // The hero falls while the win is under way: no defeat.
    scene();
    StatsD& b2 = boss();
    kill(b2, *hero);
    t.run(1);
    // One second into the win, before its reward is paid. The 5 s that follow cover both that
    // payment and the time a defeat would take to request the city.
    kill(*hero, b2);
    t.run(5);
    EXPECT_EQ(requested(), "");
    EXPECT_GE(PlayerData::GetInt("gems"), 34);
    EXPECT_TRUE(a->guiWin->activeSelf());
}

TEST_F(AdministratorDungeonTest, AfterThePauseTheHeroStandsUntilTheJoystickIsTouched) {
    scene();
    hero->playercontrol->attacking = hero->playercontrol->defending = true;  // a swing the pause cut short
    a->showCanvPause();
    EXPECT_EQ(clicks(), 1);
    t.run(0.2);
    // The HUD finishes sliding out while time still runs; the freeze comes between 0.2 s and 0.3 s
    // after the press.
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(topY(), kTopRest + 300);
    t.run(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    EXPECT_FALSE(a->guiMain->activeSelf());
    EXPECT_TRUE(AdministratorDungeon::movePlayer);  // hiding the HUD changes no flag

    a->hideCanvPause();
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(AdministratorDungeon::movePlayer);
    EXPECT_FALSE(hero->playercontrol->attacking || hero->playercontrol->defending);
    EXPECT_TRUE(a->guiMain->activeSelf() && a->guiMainB->activeSelf());
    t.run(0.25);
    EXPECT_FLOAT_EQ(topY(), kTopRest);
    EXPECT_FLOAT_EQ(bottomY(), kBottomRest);
    EXPECT_FALSE(a->guiPause->activeSelf());  // closed with the pause panel alone

    // Closed before the freeze: the game keeps running.
    a->showCanvPause();
    t.run(0.1);
    a->hideCanvPause();
    // Runs past the moment the first press would have frozen time, so a freeze left pending would
    // be noticed.
    t.run(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(a->guiMain->activeSelf());
}

TEST_F(AdministratorDungeonTest, LeavingShowsTheLoadingPanelAndLoadsTheScene) {
    for (const char* button : {"menu", "home"}) {
        scene();
        a->showCanvPause();
        t.run(0.3);
        // Leaving has to start from frozen time, or the time scale of 1 checked after the press
        // would prove nothing.
        ASSERT_FLOAT_EQ(Time::timeScale, 0);
        button == std::string("menu") ? a->buttonMenu() : a->buttonHome();
        SCOPED_TRACE(button);
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        EXPECT_FALSE(a->guiPause->activeSelf());
        EXPECT_TRUE(a->guiLoad->activeSelf());
        EXPECT_EQ(a->guiLoad->GetComponent<Image>()->sprite, a->imgsLoad[0]);
        EXPECT_EQ(requested(), button == std::string("menu") ? "Menu" : "CityA");
        // The text is set during the press itself, before any frame of the load has passed.
        EXPECT_EQ(a->textLoading->text, "0%");
        // Gives the requested load time to run before the next pass builds its scene.
        t.run(1);
    }
}

}  // namespace
