// The raid controller's core: what it reads when created, the places and the single start of the win, the
// gold and counter texts, the army anchor, the views and buildings, the HUD slide and the pause.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/MainAI.h"
#include "combat/Powers.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Localization.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"
#include "raid/Door.h"
#include "raid/MusicRansack.h"
#include "raid/Warriors.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// Local y of the two HUD bars at rest. The slide tests measure from these: hidden, the top bar
// ends at 480 + 300 = 780 and the bottom bar at -480 - 500 = -980.
constexpr float kTopRest = 480, kBottomRest = -480;

// The statics a raid scene leaves behind, reset around each test.
class RaidStatics : public EngineTest {
protected:
    RaidStatics() {
        zd::testing::resetGameStatics();
        // Assigned after the reset, so the reset cannot overwrite it. The expected texts depend on
        // it: "5/18" for the attackers, and 2.5 gold a unit gives 45.
        Warriors::armySize = 18;  // the roster of the scene below
    }
    ~RaidStatics() override {
        // A test may end with the game frozen, as the pause test does, and a time scale of 0 would
        // carry over into the next test.
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
    }
};

// Builds a small raid scene by hand instead of loading a map. A test sets keys and statics first,
// calls scene(), then drives the controller through `a`. Several tests call scene() more than
// once; each call builds a fresh set of objects and points the members at it, while the statics
// are shared by all of them.
class RaidCore : public RaidStatics {
protected:

    // The scene as a raid map carries it; the controller is created when `spots` building spots are in.
    AdministratorRansak& scene(int spots = 4, float bonusGold = 0) {
        GameObject* go = t.create("Admin");
        // Held inactive until the end of scene(), so the controller comes to life with its spots,
        // hero, cameras and HUD already wired. Activated earlier, it would start with empty
        // fields.
        go->SetActive(false);
        a = go->AddComponent<AdministratorRansak>();
        go->AddComponent<AudioSource>();
        go->AddComponent<MusicRansack>();
        a->bonusGold = bonusGold;
        for (int i = 0; i < spots; ++i) a->Places.push_back(t.create("Spot" + std::to_string(i))->transform());

        GameObject* hero = t.create("Hero");
        hero->tag = "TeamB";
        hero->transform()->setPosition({10, 0, 5});
        heroBody = hero->AddComponent<Rigidbody>();
        heroBody->isKinematic = true;  // no ground in this scene
        hero->AddComponent<NavMeshAgent>();
        // The hero starts as the strategic view has him: agent and AI on; obstacle, listener and
        // player control off. Mode3th() swaps the two groups and ModeStr() swaps them back.
        hero->AddComponent<NavMeshObstacle>()->setEnabled(false);
        hero->AddComponent<AudioListener>()->setEnabled(false);
        heroStats = hero->AddComponent<Stats>();
        heroStats->heal = 100;
        heroStats->number = t.create("Post")->transform();
        heroStats->number->setPosition({10, 0, 5});  // where he stands, so his AI keeps him there
        hero->AddComponent<Powers>();
        hero->AddComponent<MainAI>();
        hero->AddComponent<playerController>()->setEnabled(false);
        a->PlayerB = hero;
        a->PlayerBCracter = hero->transform();

        a->CameraStr = t.create("CameraStr");
        a->CameraPlayer = t.create("CameraPlayer");
        a->CameraPlayer->SetActive(false);
        a->cameraPlayerTaramsform = t.create("Pivot", hero->transform())->transform();
        // A world position, 2 above the hero and 3 behind him in z. As a child of the hero the
        // pivot moves with him, and the eye is expected exactly here in the third-person view.
        a->cameraPlayerTaramsform->setPosition({10, 2, 2});
        a->eye = t.create("Eye")->transform();

        GameObject* canvas = t.create("Canvas");
        canvas->AddComponent<Canvas>();
        // Makes a bar directly under the canvas, so that the local y the slide changes is the y
        // given here.
        auto bar = [&](const char* name, float y) {
            GameObject* b = t.create(name, canvas->transform());
            b->AddComponent<RectTransform>();
            b->transform()->localPosition = {0, y, 0};
            return b;
        };
        a->guiMain = bar("Top", kTopRest);
        a->guiMainB = bar("Bottom", kBottomRest);
        // Both bars carry two variants of their contents, one for the strategic view and one for
        // the third-person view. The third-person ones start hidden, to agree with strCamera being
        // true at the start.
        a->guiStrT = t.create("StrT", a->guiMain->transform());
        a->gui3thT = t.create("ThirdT", a->guiMain->transform());
        a->guiStrB = t.create("StrB", a->guiMainB->transform());
        a->gui3thB = t.create("ThirdB", a->guiMainB->transform());
        a->gui3thT->SetActive(false);
        a->gui3thB->SetActive(false);
        a->ButtonGps = t.create("Gps", canvas->transform());
        auto text = [&](const char* name) { return t.create(name, canvas->transform())->AddComponent<Text>(); };
        a->textGold = text("Gold");
        a->textAttackers = text("Attackers");
        a->textDefenders = text("Defenders");
        a->textPlaces = text("Places");
        a->guiPause = t.create("Pause", canvas->transform());
        // The closed state of the panel is scale zero and inactive; the pause test expects the
        // scale to be back at 0 after closing.
        a->guiPause->transform()->localScale = Vector3::zero();
        a->guiPause->SetActive(false);
        a->btSound = t.create("SoundButton", canvas->transform())->AddComponent<Image>();
        go->SetActive(true);
        // Times in the tests count from the end of this step, so a wait of "1 s" is checked with a
        // little slack on either side.
        t.step();  // the scene starts
        return *a;
    }

    float topY() const { return a->guiMain->transform()->localPosition.y; }
    float bottomY() const { return a->guiMainB->transform()->localPosition.y; }
    Vector3 strCameraAt() const { return a->CameraStr->transform()->position(); }

    // Null until scene() has run, so topY(), bottomY() and strCameraAt() must not be called before
    // it.
    AdministratorRansak* a = nullptr;
    Rigidbody* heroBody = nullptr;
    Stats* heroStats = nullptr;
};

TEST_F(RaidCore, CreationReadsTheCitysKeysAndResetsTheRaidState) {
    // Keys about the city's raid carry the city letter, here "A"; sound, gui, exp, gems and the
    // chests are shared and have none. All must be written before scene(), since they are read at
    // creation.
    PlayerData::SetBool("sound", true);
    PlayerData::SetBool("gui", false);
    PlayerData::SetInt("missionTypeA", 2);
    PlayerData::SetInt("missionPlaceA", 3);
    PlayerData::SetFloat("exp", 250);
    PlayerData::SetInt("gems", 40);
    PlayerData::SetString("chest1", "3,4");
    PlayerData::SetString("Adifficulties", "1,2,3");
    // These statics are seeded with values opposite to the ones expected below, so a reset that
    // skipped one of them would show.
    AdministratorRansak::places = AdministratorRansak::placesB = AdministratorRansak::towns = 5;
    AdministratorRansak::gold = 99;
    AdministratorRansak::powerPlague = AdministratorRansak::movePlayer = true;
    AdministratorRansak::In = true;
    AdministratorRansak::guiOn = false;
    AdministratorRansak::strCamera = false;

    scene();
    EXPECT_TRUE(AdministratorRansak::sound);
    EXPECT_FALSE(AdministratorRansak::gui);
    EXPECT_EQ(AdministratorRansak::mission, 2);
    EXPECT_EQ(a->missionPlace, 3);
    EXPECT_FLOAT_EQ(a->exp, 250);
    EXPECT_EQ(a->gems, 40);
    EXPECT_EQ(a->chestType0, "3,4");
    EXPECT_EQ(a->chestType1, "");  // never written
    // Three entries are compared because the list is padded with empty ones up to 20.
    EXPECT_THAT(std::vector(AdministratorRansak::difficulties.begin(), AdministratorRansak::difficulties.begin() + 3),
                ::testing::ElementsAre("1", "2", "3"));
    EXPECT_EQ(AdministratorRansak::places + AdministratorRansak::placesB + AdministratorRansak::towns, 0);
    EXPECT_FLOAT_EQ(AdministratorRansak::gold, 0);
    EXPECT_FALSE(AdministratorRansak::powerPlague || AdministratorRansak::movePlayer || AdministratorRansak::In);
    EXPECT_TRUE(AdministratorRansak::guiOn && AdministratorRansak::strCamera && AdministratorRansak::moveCharacter);
    EXPECT_EQ(AdministratorRansak::playerStats.get(), heroStats);
    EXPECT_EQ(a->textDefenders->text, "0/0");

    EXPECT_FALSE(AdministratorRansak::moveCamera);
    // The camera is not free at once: it is still locked after the first step and is released
    // within about a second.
    t.run(1.05);
    EXPECT_TRUE(AdministratorRansak::moveCamera);
}

TEST_F(RaidCore, EveryMapHasADifficultyStepWhateverTheSavedList) {
    // Ends in 3, unlike the pattern before it, so the check of the last entry can tell a list kept
    // whole from one that was cut or padded.
    const std::string twenty = "1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,3";
    struct Case {
        // The rule under test: a short list is filled with empty entries up to 20, and a longer
        // one keeps its length. "2," splits into "2" and "", then gets 18 more empty entries; 21
        // saved entries stay 21.
        std::optional<std::string> saved;  // none: the key was never written
        std::size_t entries;
        std::vector<std::string> first;  // the leading entries
    } cases[] = {
        {std::nullopt, 20, {"", ""}},
        {"", 20, {"", ""}},  // the empty list
        {"1,2,3", 20, {"1", "2", "3", ""}},
        {"2,", 20, {"2", "", ""}},
        {twenty, 20, {"1", "2", "1"}},
        {twenty + ",2", 21, {"1", "2", "1"}},
    };
    char city = 'B';  // each case a city of its own, so an absent key is absent
    for (const Case& c : cases) {
        Variables::cityD = std::string(1, city++);
        if (c.saved) PlayerData::SetString(Variables::cityD + "difficulties", *c.saved);
        scene();
        const auto& steps = AdministratorRansak::difficulties;
        SCOPED_TRACE(c.saved.value_or("(absent)"));
        ASSERT_EQ(steps.size(), c.entries);
        EXPECT_EQ(std::vector(steps.begin(), steps.begin() + std::ptrdiff_t(c.first.size())), c.first);
        // The last entry is "2" for the list of 21, "3" for the full list of 20, and empty
        // wherever padding was added. An absent value compares unequal to `twenty`, so it falls to
        // the empty case.
        EXPECT_EQ(steps.back(), c.entries == 21 ? "2" : c.saved == twenty ? "3" : "");
    }
}

TEST_F(RaidCore, TheWinStartsOnceWhenEveryPlaceIsTakenAndNotAgain) {
    scene();
    for (int i = 0; i < 3; ++i) a->addPlaces();
    EXPECT_EQ(a->textPlaces->text, "0/3");

    // The count is a plain static, so changing it does nothing by itself; updatePlaces() is what
    // refreshes the text and decides on the win.
    auto take = [&](int delta) {
        AdministratorRansak::placesB += delta;
        a->updatePlaces();
    };
    // Three captures with one loss between them leave 1, 2, 1, 2 places held. The win must look at
    // the places held now, not at how many captures there were.
    take(1);
    take(1);
    take(-1);  // a castle the foes took back
    take(1);
    EXPECT_EQ(a->textPlaces->text, "2/3");
    EXPECT_FALSE(a->winStarted);
    EXPECT_TRUE(AdministratorRansak::guiOn);

    take(1);
    EXPECT_EQ(a->textPlaces->text, "3/3");
    EXPECT_TRUE(a->winStarted);
    EXPECT_FALSE(AdministratorRansak::guiOn);  // the HUD slides away with the win

    // Lost and taken back after the win: no second start (the HUD, brought back, stays).
    t.run(0.3);
    // The hide takes 0.2 s, so after 0.3 s the bars are gone and this brings them back in full. A
    // second win start at 3/3 would switch guiOn off again and slide them out within the last 0.3
    // s.
    a->showMainUI();
    t.run(0.3);
    take(-1);
    take(1);
    t.run(0.3);
    EXPECT_TRUE(AdministratorRansak::guiOn);
    EXPECT_TRUE(a->guiMain->activeSelf());
}

TEST_F(RaidCore, GoldTextHasNoTrailingZeros) {
    // Gold starts at the bonus times the army size, and addGold() comes on top: 1.25 * 18 + 15 =
    // 37.5. The 1200 case shows that zeros belonging to a whole number are kept.
    struct Case {
        float bonusGold;
        int added;
        const char* shown;
    } cases[] = {{0, 1200, "1200"}, {2.5f, 0, "45"}, {1.25f, 15, "37.5"}};
    for (const Case& c : cases) {
        scene(4, c.bonusGold);  // 18 units of army
        a->addGold(c.added);
        EXPECT_EQ(a->textGold->text, c.shown) << c.bonusGold << " + " << c.added;
    }
}

TEST_F(RaidCore, AttackersShowTheArmySizeOnlyOnTheFirstDifficulty) {
    scene();
    Warriors::army = 5;
    // The explicit std::pair in the first item fixes the element type; the bare braces after it
    // convert to that type.
    for (auto [difficulty, shown] : {std::pair{1, "5/18"}, {2, "5"}, {3, "5"}}) {
        Variables::difficulty = difficulty;
        a->updateAttackers();
        EXPECT_EQ(a->textAttackers->text, shown) << difficulty;
    }
}

TEST_F(RaidCore, GemPriceFollowsTheBuildingSpotsAndNeverPaysThePlayer) {
    // The prices fit 36 gems for each spot beyond the second: 5 spots give 3 * 36 = 108, 3 give
    // 36. One spot or none would come out negative, so the price stops at 0.
    for (auto [spots, price] : {std::pair{5, 108}, {3, 36}, {2, 0}, {1, 0}, {0, 0}}) {
        scene(spots);
        EXPECT_EQ(a->costGems, price) << spots << " spots";
    }
}

TEST_F(RaidCore, ArmyAnchorFollowsTheHeroFromTheFirstSecondEveryHalfSecond) {
    GameObject* anchor = t.create("Army");
    GameObject* centre = t.create("Centre");
    // Set before scene(), so the anchor is there when the controller starts its timer. Anchor and
    // centre begin at the origin, more than the distance of 2 away from the hero at (10, 0, 5).
    AdministratorRansak::ArmyZidadoz = anchor->transform();
    AdministratorRansak::ArmyZidadozCenter = centre->transform();
    AdministratorRansak::distance = 2;
    scene();
    Transform* hero = a->PlayerB->transform();
    t.run(0.9);
    EXPECT_EQ(anchor->transform()->position(), Vector3::zero());
    t.run(0.15);
    EXPECT_EQ(anchor->transform()->position(), hero->position());

    // Within the distance it stays; beyond it, it jumps at the next half second.
    // The hero is put down with his post, so his AI keeps him there.
    centre->transform()->setPosition(hero->position());
    // Anchor and centre are both at (10, 0, 5), so the hero is now 1.5 away, within the distance
    // of 2. The run passes the tick at 1.5 s and nothing moves.
    hero->setPosition({11.5f, 0, 5});
    heroStats->number->setPosition({11.5f, 0, 5});
    t.run(0.5);
    EXPECT_EQ(anchor->transform()->position(), (Vector3{10, 0, 5}));
    // Now 10 away. The clock reads 1.55 s here, so 0.3 s more reaches 1.85 s, short of the tick at
    // 2 s; another 0.25 s passes it and the anchor jumps.
    hero->setPosition({20, 0, 5});
    heroStats->number->setPosition({20, 0, 5});
    t.run(0.3);
    EXPECT_EQ(anchor->transform()->position(), (Vector3{10, 0, 5}));
    t.run(0.25);
    EXPECT_EQ(anchor->transform()->position(), (Vector3{20, 0, 5}));
}

TEST_F(RaidCore, ViewSwitchesMoveCamerasEyeAndTheHerosBody) {
    scene();
    GameObject* banner = t.create("Banner");
    // Given a value so that the clearing done by Mode3th() can be seen.
    a->playerAI->bannerOld = banner;
    a->Mode3th();
    EXPECT_FALSE(a->CameraStr->activeSelf());
    EXPECT_TRUE(a->CameraPlayer->activeSelf());
    EXPECT_EQ(a->eye->parent(), a->cameraPlayerTaramsform.get());
    EXPECT_EQ(a->eye->position(), (Vector3{10, 2, 2}));
    EXPECT_FALSE(AdministratorRansak::strCamera);
    EXPECT_TRUE(a->gui3thT->activeSelf() && a->gui3thB->activeSelf());
    EXPECT_FALSE(a->guiStrT->activeSelf() || a->guiStrB->activeSelf());
    // In third person the hero is a physical body: gravity, light drag, and rotation frozen so he
    // cannot tip over. ModeStr() undoes all three, because the agent moves him then.
    EXPECT_TRUE(heroBody->useGravity);
    EXPECT_FLOAT_EQ(heroBody->drag, 5);
    EXPECT_EQ(heroBody->constraints, RigidbodyConstraints::FreezeRotation);
    // Player control and AI must not both steer the hero, nor may obstacle and agent be on
    // together, so the two sets are switched as opposites.
    EXPECT_TRUE(a->playerControl->enabled() && a->playerObstacle->enabled() && a->ListenerPlayer->enabled());
    EXPECT_FALSE(a->playerAI->enabled() || a->playerAgent->enabled());
    EXPECT_TRUE(heroStats->move3D);
    EXPECT_EQ(heroStats->state, Stats::State::Void);
    EXPECT_FALSE(a->playerAI->bannerOld);

    a->PlayerB->transform()->setPosition({30, 0, -8});
    a->ModeStr();
    EXPECT_TRUE(a->CameraStr->activeSelf());
    EXPECT_FALSE(a->CameraPlayer->activeSelf());
    // The camera is set from where the hero stands now: 30 - 22 = 8 in x, -8 + 14 = 6 in z, at
    // height 26. buttonGps() below uses an x offset of 20 instead, which gives 10.
    EXPECT_EQ(strCameraAt(), (Vector3{8, 26, 6}));
    EXPECT_EQ(a->eye->parent(), a->CameraStr->transform());
    EXPECT_EQ(a->eye->position(), strCameraAt());
    EXPECT_TRUE(AdministratorRansak::strCamera);
    EXPECT_TRUE(a->guiStrT->activeSelf() && !a->gui3thT->activeSelf());
    EXPECT_FALSE(heroBody->useGravity);
    EXPECT_FLOAT_EQ(heroBody->drag, 60);
    EXPECT_EQ(heroBody->constraints, RigidbodyConstraints::None);
    EXPECT_FALSE(a->playerControl->enabled() || a->playerObstacle->enabled() || a->ListenerPlayer->enabled());
    EXPECT_TRUE(a->playerAI->enabled() && a->playerAgent->enabled() && !a->playerAgent->isStopped);
    // His post moves to where the player left him; otherwise the AI would walk him back to the old
    // one.
    EXPECT_EQ(heroStats->number->position(), (Vector3{30, 0, -8}));
    EXPECT_EQ(heroStats->state, Stats::State::Idle);  // searched and found no foe
    EXPECT_FALSE(heroStats->move3D);

    a->buttonGps();
    EXPECT_EQ(strCameraAt(), (Vector3{10, 26, 6}));
}

TEST_F(RaidCore, EnteringABuildingHidesTheHeroAndLeavingWalksHimOut) {
    scene();
    Stats& foe = *t.create("Foe")->AddComponent<Stats>();
    foe.heal = 10;
    // The foe is aimed at the hero before he enters, so that the loss of the target can be
    // checked.
    foe.target = a->PlayerB->transform();
    AdministratorRansak::addEnemy(foe.transform(), "TeamA");
    AdministratorRansak::addEnemy(a->PlayerB->transform(), "TeamB");
    Door* door = t.create("Door")->AddComponent<Door>();
    Transform* out = t.create("Out")->transform();
    out->setPosition({40, 0, 40});

    // Entering from third person makes enter() restore the strategic camera and body settings
    // itself, without a ModeStr() call before it.
    a->Mode3th();
    a->enter(door, out);
    EXPECT_TRUE(AdministratorRansak::In);
    EXPECT_FALSE(a->PlayerB->activeSelf());
    EXPECT_EQ(strCameraAt(), (Vector3{-10, 26, 19}));
    EXPECT_TRUE(AdministratorRansak::strCamera);
    EXPECT_TRUE(a->gui3thT->activeSelf());  // the HUD keeps its variant until the next switch
    EXPECT_FALSE(heroBody->useGravity);
    EXPECT_FLOAT_EQ(heroBody->drag, 60);
    EXPECT_FALSE(a->ButtonGps->activeSelf());
    // A hidden hero must not be fought: he leaves his team's list, and the foe that was after him
    // loses its target.
    EXPECT_TRUE(AdministratorRansak::TeamB.empty());
    EXPECT_FALSE(foe.target);

    // Inside, the third-person switch does nothing, not even the click.
    a->Mode3th();
    EXPECT_TRUE(a->CameraStr->activeSelf());

    a->exit();
    EXPECT_FALSE(AdministratorRansak::In);
    EXPECT_TRUE(a->PlayerB->activeSelf());
    // He reappears one unit lower in x than where he stood on entering, not at the exit point (40,
    // 0, 40); he walks there himself. The camera follows with the offset of 20: 9 - 20 = -11.
    EXPECT_EQ(a->PlayerB->transform()->position(), (Vector3{9, 0, 5}));
    EXPECT_EQ(strCameraAt(), (Vector3{-11, 26, 19}));
    EXPECT_TRUE(a->guiStrT->activeSelf() && !a->gui3thT->activeSelf());
    EXPECT_EQ(heroStats->state, Stats::State::Follow);  // walking out to the exit point
    a->exit();  // outside: nothing
    EXPECT_EQ(a->PlayerB->transform()->position(), (Vector3{9, 0, 5}));
}

TEST_F(RaidCore, HudSlidesAwayAndBackOnTime) {
    scene();
    // hideMainUI() is a coroutine the caller has to start, while showMainUI() is called directly.
    // Its first part runs inside StartCoroutine, so the flags are off before any time passes.
    a->StartCoroutine(a->hideMainUI());
    EXPECT_FALSE(AdministratorRansak::guiOn || AdministratorRansak::moveCamera);
    t.run(0.06);
    EXPECT_GT(topY(), kTopRest);
    EXPECT_LT(topY(), kTopRest + 300);
    // The bars take different times: the top one 0.1 s, the bottom one 0.2 s. At 0.12 s the first
    // has arrived and the second is still moving, and neither is switched off until both are out.
    t.run(0.06);
    EXPECT_FLOAT_EQ(topY(), kTopRest + 300);  // 0.1 s
    EXPECT_GT(bottomY(), kBottomRest - 500);
    EXPECT_TRUE(a->guiMainB->activeSelf());
    t.run(0.1);
    EXPECT_FLOAT_EQ(bottomY(), kBottomRest - 500);  // 0.2 s
    EXPECT_FALSE(a->guiMain->activeSelf() || a->guiMainB->activeSelf());

    // The bars are active from the first moment so that the slide in is visible, but guiOn waits
    // for the slower bottom bar.
    a->showMainUI();
    EXPECT_TRUE(a->guiMain->activeSelf() && a->guiMainB->activeSelf());
    EXPECT_FALSE(AdministratorRansak::moveCharacter);
    t.run(0.12);
    EXPECT_FLOAT_EQ(topY(), kTopRest);
    EXPECT_FALSE(AdministratorRansak::guiOn);  // not before the bottom bar is back
    t.run(0.1);
    EXPECT_FLOAT_EQ(bottomY(), kBottomRest);
    EXPECT_TRUE(AdministratorRansak::guiOn);
}

TEST_F(RaidCore, AShowWithinTheHideKeepsTheBarsAndAHideWithinTheShowKeepsThemAway) {
    scene();
    a->StartCoroutine(a->hideMainUI());
    t.run(0.1);
    // The hide is halfway and would switch the bars off at 0.2 s. The show has to cancel that
    // ending, or the bars would vanish after sliding back.
    a->showMainUI();
    t.run(0.4);
    EXPECT_TRUE(a->guiMain->activeSelf() && a->guiMainB->activeSelf());
    EXPECT_FLOAT_EQ(topY(), kTopRest);
    EXPECT_FLOAT_EQ(bottomY(), kBottomRest);
    EXPECT_TRUE(AdministratorRansak::guiOn);

    a->showMainUI();
    t.run(0.1);
    // The reverse case: the interrupted show must not set guiOn when its own time is up.
    a->StartCoroutine(a->hideMainUI());
    t.run(0.4);
    EXPECT_FALSE(AdministratorRansak::guiOn);
    EXPECT_FALSE(a->guiMain->activeSelf());
}

TEST_F(RaidCore, PauseFreezesTheGameOnlyWhileItsPanelIsOpen) {
    scene();
    a->showCanvPause();
    EXPECT_TRUE(a->guiPause->activeSelf());
    // The freeze comes 0.25 s after opening, so the game still runs at 0.2 s and stands still at
    // 0.3 s. Closing sets the time scale back at once, without a step.
    t.run(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    t.run(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    a->hideCanvPause();
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(PlayerData::GetBool("sound"), 0);  // the setting is saved as the panel closes

    // Closed before the freeze: the late step leaves the game running.
    t.run(0.5);
    a->showCanvPause();
    t.run(0.1);
    a->hideCanvPause();
    t.run(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(a->guiPause->transform()->localScale.x, 0);

    // Closed and opened again before the freeze: one freeze, 0.25 s after the second opening.
    a->showCanvPause();
    t.run(0.1);
    a->hideCanvPause();
    a->showCanvPause();
    // The first opening was 0.1 s earlier, so a freeze left over from it would fall 0.15 s into
    // this run. Time still running at 0.2 s shows that it was dropped.
    t.run(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    t.run(0.06);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
}

}  // namespace

namespace {

// The first map of city "A", as the game ships it.
class FirstMap : public RaidStatics {
protected:
    // Keys a test needs must be written before this call, since the controller reads them as the
    // scene loads. The reference comes from the static the controller is reached by.
    AdministratorRansak& load() {
        PlayerData::SetInt("AarmySize", 18);  // the map's roster reads the army size
        t.engine().loadScene("Amap0");
        t.step(2);
        return *AdministratorRansak::admin;
    }
    static GameObject& object(const std::string& path) {
        GameObject* go = UI::find(path);
        // UI::find gives null for a missing object and for a hidden one. Throwing fails the test
        // with the path in the message instead of using a null pointer.
        if (!go) throw std::runtime_error("no " + path);
        return *go;
    }
};

TEST_F(FirstMap, StartsInTheStrategicViewAndSwitchesByItsButtons) {
    AdministratorRansak& a = load();
    EXPECT_EQ(AdministratorRansak::playerStats.get(), a.PlayerB->GetComponent<Stats>());
    // For 18 units this is 10 gold a unit. The price of 36 gems is the one for three building
    // spots, and the dressing test finds three houses.
    EXPECT_EQ(a.textGold->text, "180");
    EXPECT_EQ(a.costGems, 36);
    EXPECT_TRUE(AdministratorRansak::strCamera);

    // The order of taps matters: each button sits in the HUD variant of one view, so ToStr can be
    // found only after ToThird has shown its variant, and Pause only after the way back.
    ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Str/ToThird")));
    EXPECT_TRUE(a.CameraPlayer->activeInHierarchy());
    EXPECT_FALSE(a.CameraStr->activeSelf());
    ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Third/ToStr")));
    EXPECT_TRUE(a.CameraStr->activeSelf());

    ASSERT_TRUE(UI::tap(object("Canvas/Top/Str/Pause")));
    t.run(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale, 0);
    // The tap reaches the handler directly, so it works and is checked without a step while time
    // stands still.
    ASSERT_TRUE(UI::tap(object("Canvas/Pause/Resume")));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(FirstMap, DressingPutsEachBuildingOnceAndTheMissionWhereTheCityPlacedIt) {
    PlayerData::SetInt("missionPlaceA", 0);
    PlayerData::SetInt("missionTypeA", 2);
    AdministratorRansak& a = load();
    a.build();
    t.step(3);
    std::vector<Vector3> built;
    for (const char* name : {"RaidHouse1", "RaidHouse2", "RaidHouse3"}) {
        GameObject* house = GameObject::Find(name);
        ASSERT_TRUE(house) << name;
        // Buildings may be turned, but by whole degrees; the tolerance covers rounding in the
        // conversion to Euler angles.
        const float yaw = house->transform()->eulerAngles().y;
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3) << name;
        built.push_back(house->transform()->position());
    }
    // One building a spot.
    EXPECT_THAT(built, ::testing::UnorderedElementsAre(Vector3{30, 0, 30}, Vector3{-30, 0, 30}, Vector3{30, 0, -30}));
    // Each building placed is taken out of this list, which is why none can be put up twice.
    EXPECT_TRUE(a.BuildingsAd.empty());
    EXPECT_TRUE(GameObject::Find("MissionOre"));  // the gems mission's ore
    EXPECT_EQ(a.textGems->text, "+50");
    EXPECT_TRUE(a.missionImg->activeSelf());
}

TEST_F(FirstMap, TheLastTextLookupToCompleteShows) {
    AdministratorRansak& a = load();
    auto& loc = *Engine::current().module<Localization>();
    // Sets the delay by key: "slow" takes 5 frames, anything else 1. The later request therefore
    // finishes first, after 2 steps, and the earlier one overwrites it within the next 5.
    loc.lookupFrames = [](const std::string&, const std::string& key) { return key == "slow" ? 5 : 1; };
    AdministratorRansak::localizedSetText("Mission", "slow", "!", a.missionText);
    AdministratorRansak::localizedSetText("Mission", "fast", ".", a.missionText);
    t.step(2);
    EXPECT_EQ(a.missionText->text, Localization::missingText("Mission", "fast") + ".");
    t.step(5);
    EXPECT_EQ(a.missionText->text, Localization::missingText("Mission", "slow") + "!");
}

TEST_F(FirstMap, SoundSwitchedWithinAPauseIsSavedOnlyWhenThePanelCloses) {
    PlayerData::SetBool("sound", true);
    AdministratorRansak& a = load();
    ASSERT_TRUE(AdministratorRansak::sound);
    // Counts the clicks recorded so far, so the expected numbers add up over the test: 1 for
    // opening the pause, 2 once the sound is switched on again.
    auto clicks = [] {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.clip == "Click" && e.object == "RaidAdmin" && e.volumeScale == 2) ++n;
        return n;
    };
    ASSERT_TRUE(UI::tap(object("Canvas/Top/Str/Pause")));
    EXPECT_EQ(clicks(), 1);
    t.run(0.3);
    ASSERT_TRUE(UI::tap(object("Canvas/Pause/Sound")));
    EXPECT_FALSE(AdministratorRansak::sound);
    EXPECT_EQ(a.btSound->sprite, a.SoundOff);
    EXPECT_EQ(clicks(), 1);  // switched off: silent
    // The saved key still holds the old value, as the switch changes just the static and the
    // picture.
    EXPECT_EQ(PlayerData::GetBool("sound"), 1);
    ASSERT_TRUE(UI::tap(object("Canvas/Pause/Sound")));
    EXPECT_TRUE(AdministratorRansak::sound);
    EXPECT_EQ(a.btSound->sprite, a.SoundOn);
    EXPECT_EQ(clicks(), 2);
    // A third switch leaves the sound off, so the saved value must change from the 1 written at
    // the start; with two it would be the same either way.
    ASSERT_TRUE(UI::tap(object("Canvas/Pause/Sound")));
    ASSERT_TRUE(UI::tap(object("Canvas/Pause/Resume")));
    EXPECT_EQ(PlayerData::GetBool("sound"), 0);
}

TEST_F(FirstMap, LeavingShowsTheLoadingPanelAndLoadsTheScene) {
    AdministratorRansak& a = load();
    a.showCanvPause();
    t.run(0.1);
    // Called 0.1 s after opening, before the freeze due at 0.25 s. That pending step has to be
    // dropped, or the next scene would start frozen.
    a.buttonMenu();
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(a.guiPause->activeSelf());
    EXPECT_TRUE(a.guiLoad->activeSelf());
    ASSERT_TRUE(LoadingPanel::lastLoad);
    t.run(0.3);  // the freeze that was due meanwhile does not come
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    // An object of the menu scene proves the load. After the run the checks go through statics and
    // Find, not through `a`, which belongs to the scene that was left.
    EXPECT_TRUE(GameObject::Find("MenuAdmin"));
}

}  // namespace
