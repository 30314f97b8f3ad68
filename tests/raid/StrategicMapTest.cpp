// The first map as the game ships it, seen from above: a tap sends the hero to the banner, a drag pans the
// camera without an order, and the camera holds its bounds.
#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/MainAI.h"
#include "combat/MoveCamera.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "raid/AdministratorRansak.h"
#include "raid/Warriors.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

class StrategicMap : public EngineTest {
protected:
    StrategicMap() {
        zd::testing::resetGameStatics();
        Warriors::armySize = 18;
        PlayerData::SetInt("AarmySize", 18);
        PlayerData::SetBool("sound", true);
        t.engine().loadScene("Amap0");
        t.run(1.5);  // the camera may move a second after the start
        admin = AdministratorRansak::admin;
        hero = admin->PlayerB->GetComponent<Stats>();
    }
    ~StrategicMap() override { zd::testing::resetGameStatics(); }

    void touch(Vector2 at, Vector2 by = {}) {
        Input::touchDown(0, at);
        t.step();
        if (by.x != 0 || by.y != 0) {
            Input::touchMove(0, at + by);
            t.step();
        }
        Input::touchUp(0);
        t.step(2);
    }

    AdministratorRansak* admin = nullptr;
    Stats* hero = nullptr;
};

TEST_F(StrategicMap, ATapOnTheGroundSendsTheHeroToTheBannerAndADragOnlyPans) {
    ASSERT_TRUE(AdministratorRansak::moveCamera);
    touch({400, 300});
    ASSERT_TRUE(MainAI::bannerOld);
    const Vector3 order = MainAI::bannerOld->transform()->position();
    EXPECT_NEAR(order.y, 0, 1e-3f);
    EXPECT_EQ(hero->number->position(), order);
    EXPECT_TRUE(t.runUntil([&] { return hero->state == Stats::State::Idle; }, 20));
    const Vector3 at = hero->transform()->position();
    EXPECT_LT(Vector2(at.x - order.x, at.z - order.z).magnitude(), 0.11f);
    t.run(1.1);
    EXPECT_FALSE(MainAI::bannerOld);  // gone a second after he came near

    Transform* cam = admin->CameraStr->transform();
    const Vector3 before = cam->position();
    touch({960, 540}, {30, 0});
    EXPECT_NE(cam->position(), before);
    EXPECT_FALSE(MainAI::bannerOld);
    EXPECT_EQ(hero->number->position(), order);

    // Far past a bound: held on it, back at height 26.
    const MoveCamera& mover = *admin->CameraStr->GetComponent<MoveCamera>();
    touch({960, 540}, {4000, 0});
    EXPECT_TRUE(cam->position().x == mover.xMax || cam->position().x == mover.xMin || cam->position().z == mover.zMax ||
                cam->position().z == mover.zMin);
    EXPECT_FLOAT_EQ(cam->position().y, 26);
}

}  // namespace
