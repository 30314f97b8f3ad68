// The first map as the game ships it, played from behind the hero: the stick, the held attack with its
// sword events and sounds, the camera drag, the potion, and the view switch that ends a swing.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidControls.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/PlayerData.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Text.h"
#include "platform/TouchField.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

class ThirdPersonMap : public EngineTest {
protected:
    ThirdPersonMap() {
        zd::testing::resetGameStatics();
        Warriors::armySize = 18;
        PlayerData::SetInt("AarmySize", 18);
        PlayerData::SetInt("potions", 2);
        PlayerData::SetBool("sound", true);
        t.engine().loadScene("Amap0");
        t.step(2);
        admin = AdministratorRansak::admin;
        hero = admin->PlayerB->GetComponent<playerController>();
        stats = admin->PlayerB->GetComponent<Stats>();
    }
    ~ThirdPersonMap() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
    }

    // Also while hidden.
    GameObject& object(const std::string& path) const { return zd::testing::raidControl(*admin, path); }
    // A finger on the stick, pushed by (x, y) of its range.
    void stick(Vector2 axes) {
        auto* j = object("Canvas/Bottom/Third/Joystick").GetComponent<Joystick>();
        const Rect r = j->screenRect();
        Input::touchDown(1, r.center());
        t.step();
        Input::touchMove(1, r.center() + Vector2{axes.x * r.width / 2, axes.y * r.height / 2});
        t.step();
    }
    int played(const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events()) n += e.clip == clip;
        return n;
    }

    AdministratorRansak* admin = nullptr;
    playerController* hero = nullptr;
    Stats* stats = nullptr;
};

TEST_F(ThirdPersonMap, WalksSwingsAndTurnsTheCameraFromTheHUD) {
    ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Str/ToThird")));
    t.step();
    EXPECT_EQ(hero->potionsText->text, "2");
    EXPECT_EQ(hero->ray, 4);
    Transform* body = admin->PlayerB->transform();
    const Vector3 start = body->position();

    // The hero stands still until the stick is touched; then it runs where the stick points.
    stick({0, 1});
    EXPECT_TRUE(AdministratorRansak::movePlayer);
    EXPECT_FALSE(object("Canvas/Bottom/Third/Joystick/Still").activeSelf());
    t.run(2);
    const Vector3 ran = body->position() - start;
    EXPECT_NEAR(ran.z, 8, 0.3f);
    EXPECT_NEAR(ran.x, 0, 0.01f);
    EXPECT_EQ(hero->animator->currentState(), "Run");
    EXPECT_GT(played("HeroStep1") + played("HeroStep2") + played("HeroStep3") + played("HeroStep4") +
                  played("HeroStep5") + played("HeroStep6"),
              4);
    Input::touchUp(1);
    t.step();
    EXPECT_TRUE(object("Canvas/Bottom/Third/Joystick/Still").activeSelf());

    // Held, the attack swings the combo; each swing opens the sword's window and plays its sound.
    ASSERT_TRUE(UI::press(object("Canvas/Bottom/Third/Attack")));
    t.step();
    EXPECT_EQ(hero->animator->currentState(), "Attack1");
    t.run(1.6);
    EXPECT_EQ(hero->animator->currentState(), "Attack2");
    EXPECT_EQ(played("HeroSlash"), 2);
    ASSERT_TRUE(UI::release(object("Canvas/Bottom/Third/Attack")));

    // A drag of 50 pixels turns the camera 16 degrees.
    Transform* pivot = hero->camera;
    const float yaw = pivot->eulerAngles().y;
    auto* field = object("Canvas/Bottom/Third/TouchField").GetComponent<TouchField>();
    Input::touchDown(2, field->screenRect().center());
    t.step();
    Input::touchMove(2, field->screenRect().center() + Vector2{50, 0});
    t.step();
    Input::touchUp(2);
    t.step();
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, pivot->eulerAngles().y), 16, 0.01f);
    EXPECT_THAT(t.faults(), ::testing::IsEmpty());
}

TEST_F(ThirdPersonMap, PotionButtonDrinksAndTheMapViewEndsASwing) {
    ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Str/ToThird")));
    t.step();
    stats->heal = stats->healMax / 2;
    ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Third/Potion")));
    EXPECT_FLOAT_EQ(stats->heal, stats->healMax);
    EXPECT_EQ(PlayerData::GetInt("potions"), 1);
    EXPECT_EQ(hero->potionsText->text, "1");

    ASSERT_TRUE(UI::press(object("Canvas/Bottom/Third/Attack")));
    t.run(0.3);
    ASSERT_TRUE(hero->attacking);
    ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Third/ToStr")));
    EXPECT_FALSE(hero->attacking);
    UI::release(object("Canvas/Bottom/Third/Attack"));
    // The swing under way does not come back to set the hero's pose in the map view.
    t.run(2);
    EXPECT_FALSE(hero->attacking);
    EXPECT_FALSE(hero->animator->GetBool("Attack1"));
    ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Str/ToThird")));
    t.step();
    EXPECT_FALSE(AdministratorRansak::movePlayer);  // still until the stick is touched again
}

}  // namespace
