// The city's HUD slide, the pause and its freeze, the sound setting, the launches that leave the city and the
// text lookups with their locale tables.
#include <set>

#include "CityFixture.h"
#include "platform/Image.h"
#include "platform/Localization.h"

using namespace zd;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using zd::testing::CityScene;

namespace {

// Drives a started city through its public calls and checks the bars, the pause panel, the save,
// the requested scene and the texts at chosen moments. The base constructor resets the statics and
// fills the save before `a` opens the scene, so a test body begins after the city's start. `pass`
// then runs frames up to just before or just after a delayed effect, which pins its moment between
// two checks. The controller's static flags, the global time scale and the last launch are shared
// state that the tests set or clear by hand.
class CityHud : public CityScene {
protected:
    // The scenes the launches asked for that the content does not hold yet, each logged as a fault once.
    void expectMissingScenes() {
        // The faults are checked before they are cleared, so one of another kind fails here
        // instead of vanishing with the expected ones. An empty list passes as well.
        for (const std::string& f : t.log().faults) EXPECT_THAT(f, HasSubstr("no such content file"));
        t.log().faults.clear();
    }
    // Local height, the same measure that `mainGui` holds for the bar at rest, so the two can be
    // compared directly.
    float topY() const { return a->guiMain->transform()->localPosition.y; }
    float bottomY() const { return a->guiMainB->transform()->localPosition.y; }
    // The pointer stays on this first controller; a test that opens the scene again has to assign
    // it anew.
    AdministratorCity* a = &open();
};

TEST_F(CityHud, HidingSlidesTheBarsAwayAndShowingBringsThemBackBeforeTheTapsReturn) {
    // The resting heights come from the controller before anything moves; the slide is measured
    // from them and has to end on them again.
    const float top = a->mainGui, bottom = a->mainGuiB;
    a->hideMainUI();
    EXPECT_FALSE(AdministratorCity::moveCamera);
    EXPECT_FALSE(AdministratorCity::movePlayer);
    pass(0.1);
    // At 0.1 s the slide is still running. The bars go inactive at its end, between 0.1 and 0.25
    // s, or they would vanish before they had left.
    EXPECT_TRUE(a->guiMain->activeSelf());
    pass(0.15);
    EXPECT_FLOAT_EQ(topY(), top + 400);
    EXPECT_FLOAT_EQ(bottomY(), bottom - 450);
    EXPECT_FALSE(a->guiMain->activeSelf());
    EXPECT_FALSE(a->guiMainB->activeSelf());

    // Changing the static does not touch the label; showing the bars rewrites it. The fraction is
    // cut, not rounded: 321.9 reads "321".
    AdministratorCity::gold = 321.9f;
    AdministratorCity::talking = true;
    a->showMainUI();
    EXPECT_TRUE(a->guiMain->activeSelf());
    EXPECT_TRUE(a->guiMainB->activeSelf());
    EXPECT_EQ(text("Canvas/Top/Gold"), "321");
    EXPECT_TRUE(a->btTalk->activeSelf());
    EXPECT_FALSE(AdministratorCity::talking);
    pass(0.1);
    // The bars are back but still sliding, so the camera stays locked until they have arrived.
    EXPECT_FALSE(AdministratorCity::moveCamera);
    pass(0.15);
    EXPECT_TRUE(AdministratorCity::moveCamera);
    EXPECT_FLOAT_EQ(topY(), top);
    EXPECT_FLOAT_EQ(bottomY(), bottom);
}

TEST_F(CityHud, AHideWhileHiddenDoesNothingAndAShowWithinAHideKeepsTheBars) {
    // A false `moveCamera` is taken as "already hidden", so this call starts no slide and 0.3 s
    // later the bar is still at rest.
    AdministratorCity::moveCamera = false;
    a->hideMainUI();
    pass(0.3);
    EXPECT_TRUE(a->guiMain->activeSelf());
    EXPECT_FLOAT_EQ(topY(), a->mainGui);

    AdministratorCity::moveCamera = true;
    a->hideMainUI();
    pass(0.1);
    // The show comes 0.1 s into the hide. The next 0.3 s run past the moment when the hide would
    // have switched the bars off, which must not happen any more.
    a->showMainUI();
    pass(0.3);
    EXPECT_TRUE(a->guiMain->activeSelf());
    EXPECT_TRUE(a->guiMainB->activeSelf());
    EXPECT_FLOAT_EQ(topY(), a->mainGui);
    EXPECT_FLOAT_EQ(bottomY(), a->mainGuiB);
    EXPECT_TRUE(AdministratorCity::moveCamera);

    // The city view keeps the bottom bar away.
    AdministratorCity::strCamera = true;
    a->hideMainUI();
    pass(0.3);
    a->showMainUI();
    pass(0.3);
    EXPECT_TRUE(a->guiMain->activeSelf());
    EXPECT_FALSE(a->guiMainB->activeSelf());
    // Input comes back in this view too, although just one of the two bars returned.
    EXPECT_TRUE(AdministratorCity::moveCamera);
}

TEST_F(CityHud, PauseFreezesTheCityOnlyWhileItsPanelIsStillOpen) {
    a->showCanvPause();
    EXPECT_TRUE(a->guiPause->activeSelf());
    // The freeze comes between 0.2 and 0.3 s after opening: the scale is still 1 here and 0 one
    // tenth later.
    pass(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    pass(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    a->hideCanvPause();
    // The scale is back at once, before any frame runs, while the panel itself goes inactive
    // within the next 0.25 s.
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    pass(0.25);
    EXPECT_FALSE(a->guiPause->activeSelf());

    // Closed before the freeze.
    a->showCanvPause();
    pass(0.1);
    a->hideCanvPause();
    // Long enough for the pending freeze to come due; it has to find the panel closed and leave
    // the scale alone.
    pass(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);

    // Closed and opened again at once: the panel stays and freezes once more.
    a->showCanvPause();
    pass(0.3);
    a->hideCanvPause();
    // No frame runs between the two calls, so the close still has its switching-off pending. That
    // must not take away the panel just opened.
    a->showCanvPause();
    pass(0.3);
    EXPECT_TRUE(a->guiPause->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
}

TEST_F(CityHud, TheSoundSettingReachesTheSaveOnlyWhenThePausePanelCloses) {
    a->showCanvPause();
    pass(0.3);
    // The fixture saved the sound as off, so the first press turns it on. The static changes at
    // once and the saved value stays 0 until the panel closes.
    a->buttonSound();  // on
    EXPECT_TRUE(AdministratorCity::sound);
    EXPECT_EQ(a->btSound->sprite, a->SoundOn);
    EXPECT_TRUE(a->music->music->isPlaying());
    EXPECT_EQ(oneShots("Click"), 1);
    EXPECT_EQ(PlayerData::GetBool("sound"), 0);
    a->hideCanvPause();
    EXPECT_EQ(PlayerData::GetBool("sound"), 1);

    a->showCanvPause();
    a->buttonSound();  // off
    EXPECT_EQ(a->btSound->sprite, a->SoundOff);
    EXPECT_FALSE(a->music->music->isPlaying());
    a->buttonMenu();  // leaving by the menu button saves nothing
    // The static is off by now, but the save keeps the 1 written by the earlier close.
    EXPECT_EQ(PlayerData::GetBool("sound"), 1);
}

TEST_F(CityHud, LeavingForTheMenuFromThePauseNeverFreezesTheNextScene) {
    a->showCanvPause();
    // Left at 0.1 s, with the freeze still to come. The time scale is global, so a late freeze
    // would reach whatever scene follows.
    pass(0.1);
    a->buttonMenu();
    EXPECT_EQ(requested(), "Menu");
    EXPECT_FALSE(a->guiPause->activeSelf());
    EXPECT_TRUE(a->guiLoad->activeSelf());
    pass(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(CityHud, AnAttackLoadsTheTerritorysMapOfThisCity) {
    // A different city is set first, so the "A" below proves that the attack writes it. The scene
    // name is built from it: "A", "map" and level 0 give "Amap0".
    Variables::cityD = "B";
    a->levelAttack = 0;
    a->guiSail->SetActive(true);
    a->attack();
    EXPECT_EQ(Variables::cityD, "A");
    EXPECT_EQ(requested(), "Amap0");
    EXPECT_FALSE(a->guiSail->activeSelf());
    EXPECT_TRUE(a->guiLoad->activeSelf());
    EXPECT_THAT(a->guiLoad->GetComponent<Image>()->sprite->name, StartsWith("Loading"));
    EXPECT_THAT(text("Canvas/Loading/Percent"), HasSubstr("%"));
}

TEST_F(CityHud, TheDuelTakesAStakeUpToAllTheGold) {
    struct Case {
        float gold, stake;
        bool accepted;
    };
    // A stake equal to the gold is taken and leaves 0; 1000 less 300 leaves 700; 299.5 is half a
    // coin short of 300 and is refused.
    for (const Case& c : {Case{500, 500, true}, Case{1000, 300, true}, Case{299.5f, 300, false}}) {
        SCOPED_TRACE(c.stake);
        // The last launch outlasts a round, so without this the refused case would still see the
        // "Duel" of the round before.
        LoadingPanel::lastLoad = nullptr;
        AdministratorCity::gold = c.gold;
        PlayerData::SetFloat("Agold", c.gold);
        Variables::reward = c.stake;
        a->guiArena->SetActive(true);
        a->buttonFightArena();
        if (c.accepted) {
            EXPECT_EQ(a->textGoldDuel->color, Color::bytes(255, 212, 0));
            EXPECT_FLOAT_EQ(AdministratorCity::gold, c.gold - c.stake);
            EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), c.gold - c.stake);
            EXPECT_EQ(requested(), "Duel");
            EXPECT_FALSE(a->guiArena->activeSelf());
        } else {
            EXPECT_EQ(a->textGoldDuel->color, Color::bytes(255, 0, 42));
            EXPECT_FLOAT_EQ(AdministratorCity::gold, c.gold);
            EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), c.gold);
            EXPECT_EQ(requested(), "none");
            EXPECT_TRUE(a->guiArena->activeSelf());
        }
    }
    expectMissingScenes();
}

TEST_F(CityHud, TheTempleOpensADungeonOfTheChosenLevelAfterTheTeleport) {
    // The sound is read when the scene is created, so it has to be on before the scenes opened
    // below, or no clip could be counted.
    PlayerData::SetBool("sound", true);
    std::set<std::string> dungeons;
    // The dungeon is drawn from two. If the draws are even, twelve runs show a single one just
    // once in 2048 times.
    for (int run = 0; run < 12; ++run) {
        AdministratorCity::resetStatics();
        LoadingPanel::lastLoad = nullptr;
        a = &open();
        AudioRecord::get().clear();
        Variables::cityD = "B";
        a->guiTemple->SetActive(true);
        // The level is taken from the label's text: "4" becomes the number 4.
        a->textLevelTemple->text = "4";
        a->openDungeon();
        EXPECT_EQ(Variables::levelDungeon, 4);
        EXPECT_EQ(Variables::cityD, "A");
        EXPECT_TRUE(a->guiLoad->activeSelf());
        // At 0.35 s neither the sound nor the launch has come; by 0.45 s both have.
        pass(0.35);
        EXPECT_EQ(oneShots("Teleport"), 0);
        EXPECT_EQ(requested(), "none");
        pass(0.1);
        EXPECT_EQ(oneShots("Teleport"), 1);
        dungeons.insert(requested());
    }
    EXPECT_EQ(dungeons, (std::set<std::string>{"dungeon1", "dungeon2"}));
    expectMissingScenes();
}

TEST_F(CityHud, LookedUpTextsCarryTheirPrefixAndSuffixAndEveryLocaleHasThem) {
    a->localizedSetText("Common", "Cost:", "", " 60", a->textGoldDuel);
    // A lookup completes in a later frame, so the label cannot be read straight after the call.
    t.step(3);
    EXPECT_EQ(std::string(a->textGoldDuel->text), "Cost: 60");
    LocalizationSettings::setSelectedLocale(9);
    a->localizedSetText("City", "Level", "", " 3", a->textLevel);
    t.step(3);
    EXPECT_EQ(std::string(a->textLevel->text), "Seviye 3");

    // Two lookups on one text: the one that completes last wins, whichever started first.
    Localization& slow = *Engine::current().module<Localization>();
    // "Arena" takes five frames and any other key one. "Temple" is asked for second, shows after
    // two frames, and is then overwritten by the slower "Arena".
    slow.lookupFrames = [](const std::string&, const std::string& key) { return key == "Arena" ? 5 : 1; };
    a->localizedSetText("City", "Arena", "", "", a->textLevel);
    a->localizedSetText("City", "Temple", "", "", a->textLevel);
    t.step(2);
    EXPECT_EQ(std::string(a->textLevel->text), "Tapınak");
    t.step(5);
    EXPECT_EQ(std::string(a->textLevel->text), "Arena");
    // The loop below gives a lookup two frames, too few for "Arena" at five.
    slow.lookupFrames = nullptr;

    const std::map<std::string, std::vector<std::string>> keys = {
        {"Common", {"Cost:", "Ready", "Smithy", "Resume", "Menu", "Attack", "Fight", "Open", "Talk"}},
        {"City", {"Level", "Reward", "Normal", "No recruits", "No army", "Arena", "Temple", "House", "Complete"}}};
    Localization& loc = *Engine::current().module<Localization>();
    loc.fallbackCode = "none";  // a missing entry must show as missing
    for (int locale = 0; locale < 10; ++locale) {
        LocalizationSettings::setSelectedLocale(locale);
        for (const auto& [table, entries] : keys)
            for (const std::string& k : entries) {
                std::string found;
                // The callback writes to a local of this loop body, so the lookup has to complete
                // within the two frames below, before `found` is gone.
                LocalizationSettings::getLocalizedStringAsync(table, k, [&](const std::string& s) { found = s; });
                t.step(2);
                EXPECT_NE(found, Localization::missingText(table, k)) << locale << " " << table << " " << k;
                // A lookup that has not completed leaves the string empty, which differs from the
                // missing text and would pass the check above.
                EXPECT_FALSE(found.empty()) << locale << " " << k;
            }
    }
}

}  // namespace
