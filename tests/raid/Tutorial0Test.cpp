// The first tutorial as "tutorial0" carries it: the hero in his plain parts under third-person control, the
// place that ends the lesson, the fall that starts it again, one end a lesson whatever the raid controller's
// defeat does, and the hints that wait 2 s before a press dismisses them.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/LoadingPanel.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"
#include "raid/tutorial0.h"
#include "raid/tutorial0Hints.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

class FirstTutorial : public EngineTest {
protected:
    FirstTutorial() {
        zd::testing::resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
        MenuAdmin::newGame();
    }
    ~FirstTutorial() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
    }
    tutorial0& load() {
        t.engine().loadScene("tutorial0");
        t.step(2);
        return *GameObject::Find("Tutorial")->GetComponent<tutorial0>();
    }
    static std::string requested() { return LoadingPanel::lastLoad ? LoadingPanel::lastLoad->scene : ""; }
    static void nothingSaved() {
        EXPECT_EQ(PlayerData::GetInt("game"), 0);
        EXPECT_EQ(PlayerData::GetString("AkorlansWarriors"), "18,0,0,0,0,0,0") << "the new game's troops";
        EXPECT_EQ(PlayerData::GetInt("AarmySize"), 18);
    }
    // The second tutorial's scene takes over, with nothing faulting on the way.
    void secondTutorialLoads() {
        EXPECT_TRUE(t.runUntil([&] { return t.engine().sceneName() == "tutorial1"; }, 1));
        EXPECT_NE(GameObject::Find("Guide"), nullptr);
    }
};

TEST_F(FirstTutorial, TheHeroStartsInHisPlainPartsUnderThirdPersonControl) {
    tutorial0& lesson = load();
    EXPECT_FALSE(lesson.Torso28->activeSelf());
    EXPECT_FALSE(lesson.weapon1->activeSelf());
    EXPECT_FALSE(lesson.shild5->activeSelf());
    EXPECT_TRUE(lesson.Torso->activeSelf());
    EXPECT_TRUE(lesson.weapon->activeSelf());
    EXPECT_FALSE(lesson.playerControl->enabled());
    t.run(0.25);
    EXPECT_TRUE(lesson.menu->activeSelf());
    EXPECT_TRUE(lesson.menuB->activeSelf());
    EXPECT_TRUE(lesson.playerControl->enabled());
    EXPECT_FALSE(AdministratorRansak::strCamera);
    EXPECT_TRUE(lesson.player->move3D);
    EXPECT_EQ(lesson.player->state, Stats::State::Void);
    // One place more than the scene holds: the raid's own win never starts.
    EXPECT_EQ(AdministratorRansak::places, 2);
}

TEST_F(FirstTutorial, TakingThePlacePreparesTheCityAndLoadsTheSecondTutorial4sLater) {
    load();
    t.run(1);
    PlayerData::SetString("AkorlansWarriors", "3,0,0,0,0,0,0");
    AdministratorRansak::admin->placeTaken();
    t.step();
    EXPECT_EQ(PlayerData::GetInt("game"), 1);
    EXPECT_EQ(PlayerData::GetString("AkorlansWarriors"), "0,0,0,0,0,0,0");
    EXPECT_EQ(PlayerData::GetInt("AarmySize"), 6);
    EXPECT_FALSE(AdministratorRansak::admin->winStarted);
    t.run(3.9);
    EXPECT_EQ(requested(), "");
    ASSERT_TRUE(t.runUntil([] { return requested() == "tutorial1"; }, 0.2));
    EXPECT_TRUE(AdministratorRansak::admin->guiLoad->activeSelf());  // before the next scene takes over
    secondTutorialLoads();
}

TEST_F(FirstTutorial, AFallReloadsTheLessonAtOnceWithNothingSaved) {
    tutorial0& lesson = load();
    t.run(1);
    lesson.player->heal = 0;
    AdministratorRansak::admin->placeTaken();  // in the same frame: the fall ends the lesson
    t.step();
    EXPECT_EQ(requested(), "tutorial0");
    nothingSaved();
    t.run(6);
    EXPECT_EQ(requested(), "tutorial0");
}

TEST_F(FirstTutorial, AFallAfterThePlaceLeavesTheLessonsEndAndTheDefeatLoadsNoCity) {
    tutorial0& lesson = load();
    t.run(1);
    AdministratorRansak::admin->placeTaken();
    t.run(1);
    lesson.player->heal = 0;
    AdministratorRansak::admin->heroFell(*lesson.player);
    t.run(3.5);  // past the defeat's 3 s
    EXPECT_EQ(requested(), "tutorial1");
    EXPECT_EQ(PlayerData::GetInt("game"), 1);
    secondTutorialLoads();
}

TEST_F(FirstTutorial, HintsWait2sThenAPressOnTheirControlDismissesThemForGood) {
    load();
    t.run(0.3);  // the third-person controls are up
    for (const char* control : {"Canvas/Bottom/Third/Joystick", "Canvas/Bottom/Third/Attack"}) {
        SCOPED_TRACE(control);
        TutorialHint& hint = *UI::find(control)->GetComponent<TutorialHint>();
        Ref<GameObject> pointer = hint.pointerGui;
        EXPECT_FALSE(pointer->activeSelf());
        hint.OnPointerDown();
        EXPECT_TRUE(pointer);
    }
    auto& slide = *UI::find("Canvas/Bottom/Third/Joystick")->GetComponent<tutorial0M>();
    auto& pulse = *UI::find("Canvas/Bottom/Third/Attack")->GetComponent<Totorial0E>();
    ASSERT_TRUE(t.runUntil([&] { return slide.start; }, 2));
    EXPECT_GE(Time::time, 2.0);
    const float x = slide.pointerGui->transform()->localPosition.x;
    t.run(0.8);
    EXPECT_NEAR(slide.pointerGui->transform()->localPosition.x, x + 120, 4);
    EXPECT_NEAR(pulse.pointerGui->transform()->localScale.x, 0.8f, 0.05f);  // out and back in 0.8 s
    t.run(0.8);
    EXPECT_NEAR(slide.pointerGui->transform()->localPosition.x, x, 4);
    Ref<GameObject> slider = slide.pointerGui, pulser = pulse.pointerGui;
    slide.OnPointerDown();
    pulse.OnPointerDown();
    t.step();
    EXPECT_FALSE(slider);
    EXPECT_FALSE(pulser);
}

}  // namespace
