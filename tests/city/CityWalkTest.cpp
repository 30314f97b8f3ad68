// The hero's walk in the city: the joystick's unlock by view, the walking and backing paces and headings, the
// footsteps, and the hero published to the city.
#include <cmath>

#include "CityFixture.h"
#include "city/playerControllerC.h"
#include "combat/CameraCollision.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Transform.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

class CityWalk : public CityScene {
protected:
    playerControllerC& hero() { return *AdministratorCity::Player->GetComponent<playerControllerC>(); }
    Transform& body() { return *hero().character; }

    // Holds the stick pushed by `axes` of its range.
    void stick(Vector2 axes, const char* path = "Canvas/Third/Joystick") {
        const Joystick& j = *UI::find(path)->GetComponent<Joystick>();
        const Rect r = j.screenRect();
        Input::touchDown(1, r.center());
        t.step();
        Input::touchMove(1, {r.center().x + axes.x * r.width / 2 * j.handleRange,
                             r.center().y + axes.y * r.height / 2 * j.handleRange});
        t.step();
    }
    void letGo() {
        Input::touchUp(1);
        t.step();
    }
    std::string playing() {
        for (const std::string& a : hero().animations)
            if (hero().animator->GetBool(a)) return a;
        return "";
    }
};

TEST_F(CityWalk, TheHeroIsPublishedWhenCreated) {
    create();
    ASSERT_TRUE(AdministratorCity::Player);
    EXPECT_EQ(AdministratorCity::Player->name, "Player");
}

TEST_F(CityWalk, TheJoystickAreaUnlocksTheWalkOnlyOutsideTheTopView) {
    AdministratorCity& a = open();
    AdministratorCity::movePlayer = false;
    UnlockJoystickC& unlock = *UI::find("Canvas/Third/Joystick")->GetComponent<UnlockJoystickC>();
    AdministratorCity::strCamera = true;
    // Called directly, so the refusal has to come from the handler itself and not from the
    // interface.
    unlock.OnPointerDown();
    EXPECT_FALSE(AdministratorCity::movePlayer);
    AdministratorCity::strCamera = false;
    ASSERT_TRUE(UI::press(*UI::find("Canvas/Third/Joystick")));
    EXPECT_TRUE(AdministratorCity::movePlayer);
    (void)a;
}

TEST_F(CityWalk, TheStickWalksForwardsAtWalkingPaceAndStraightBackFacingTheCameraWay) {
    struct Case {
        Vector2 axes;
        const char* animation;
        float speed;
        float sign;  // along the camera's forward
    };
    const Case cases[] = {{{0, 1}, "Walk", 2.4f, 1}, {{0, -1}, "WalkBack", 2.0f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        open();
        Transform& pivot = *hero().camera;
        // Turned away from the world's axes on purpose: a walk along plain z would give a dot
        // product of cos 30, about 0.87, and fail.
        pivot.setEulerAngles({0, 30, 0});
        const Vector3 ahead = pivot.forward();
        const Vector3 from = AdministratorCity::Player->transform()->position();
        stick(c.axes);
        // Read after the frames stick() runs, so that `moved` covers just the second that follows.
        const Vector3 start = AdministratorCity::Player->transform()->position();
        pass(1);
        EXPECT_EQ(playing(), c.animation);
        const Vector3 moved = AdministratorCity::Player->transform()->position() - start;
        EXPECT_NEAR(moved.magnitude(), c.speed, 0.05f);
        EXPECT_NEAR(Vector3::Dot(moved.normalized(), ahead), c.sign, 0.01f);
        // Backing or not, the body looks the way the camera looks.
        EXPECT_NEAR(Vector3::Dot(body().forward(), ahead), 1, 0.01f);
        letGo();
        t.step();
        EXPECT_EQ(playing(), "Idle");
        EXPECT_GT((AdministratorCity::Player->transform()->position() - from).magnitude(), 1.5f);
        t.engine().loadScene("Menu");
        t.step();
    }
}

TEST_F(CityWalk, AShortPushOrALockedWalkLeavesTheHeroStanding) {
    open();
    stick({0, 0.3f});
    const Vector3 at = AdministratorCity::Player->transform()->position();
    pass(0.5);
    EXPECT_EQ(playing(), "Idle");
    EXPECT_EQ(AdministratorCity::Player->transform()->position(), at);
    letGo();
    stick({0, 1});
    // Locked while the stick is still pushed. The position is read one frame later and must then
    // stay exactly the same.
    AdministratorCity::movePlayer = false;  // as a panel leaves it
    t.step();
    const Vector3 held = AdministratorCity::Player->transform()->position();
    pass(0.5);
    EXPECT_EQ(playing(), "Idle");
    EXPECT_EQ(AdministratorCity::Player->transform()->position(), held);
}

TEST_F(CityWalk, StepsSoundWhileTheCitysSoundIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        PlayerData::SetBool("sound", on);
        open();
        // Drops what opening the city recorded, so the walk's own sounds are counted.
        AudioRecord::get().clear();
        stick({0, 1});
        pass(2);
        letGo();
        int steps = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.kind == AudioEvent::Kind::OneShot && e.clip.rfind("HeroStep", 0) == 0) {
                ++steps;
                EXPECT_FLOAT_EQ(e.volumeScale, 0.2f);
            }
        if (on) {
            // Two seconds give about four steps; three leaves room for when the first one falls.
            EXPECT_GE(steps, 3);  // two a second of the walk
        } else {
            EXPECT_EQ(steps, 0);
        }
        t.engine().loadScene("Menu");
        t.step();
    }
}

// The city uses the raid's camera boom: backing toward the castle's wall, the hero camera comes in on the
// hero's side of it instead of passing through, and goes back out once the wall is behind.
TEST_F(CityWalk, TheHeroCameraStaysOnTheHerosSideOfAWallBehindHim) {
    AdministratorCity& a = open();
    ASSERT_TRUE(a.collisionCamera);
    Transform& camera = *a.CameraPlayer->transform();
    AdministratorCity::Player->transform()->setPosition({3, 0, 8});
    hero().camera->setEulerAngles({0, 180, 0});  // looking back from the castle
    pass(1);
    EXPECT_NEAR(camera.localPosition.magnitude(), 2.8f, 0.05f);
    stick({0, -1});
    pass(2.5);
    letGo();
    pass(1);
    EXPECT_GT(AdministratorCity::Player->transform()->position().z, 12.5f);
    EXPECT_LT(camera.position().z, 14.9f) << "in front of the wall";
    EXPECT_LT(camera.localPosition.magnitude(), 1.2f);
    stick({0, 1});
    pass(2);
    letGo();
    pass(1);
    EXPECT_NEAR(camera.localPosition.magnitude(), 2.8f, 0.05f);
}

TEST_F(CityWalk, BothCityScenesTakeTheirHeroCamerasBoom) {
    for (const char* scene : {"CityA", "tutorial1"}) {
        SCOPED_TRACE(scene);
        t.engine().loadScene(scene);
        t.step();
        AdministratorCity& a = *AdministratorCity::admin;
        ASSERT_TRUE(a.collisionCamera);
        EXPECT_EQ(a.collisionCamera->gameObject(), a.CameraPlayer.get());
        EXPECT_TRUE(a.collisionCamera->enabled());
    }
}

// The dwellers' and the talks' zones are no walls: walking through them and on, the camera stays out.
TEST_F(CityWalk, TheHeroCameraPassesTheTalkZonesItWalksThrough) {
    for (const auto& [scene, joystick] : {std::pair{"CityA", "Canvas/Third/Joystick"},
                                          std::pair{"tutorial1", "Canvas/Bottom/Joystick"}}) {
        SCOPED_TRACE(scene);
        t.engine().loadScene(scene);
        t.step();
        const Transform& camera = *AdministratorCity::admin->CameraPlayer->transform();
        const Vector3 from = AdministratorCity::Player->transform()->position();
        // From the city's gate past the merchant and the adviser toward the castle; through the second
        // tutorial past the guide and the port's talk.
        stick({0, 1}, joystick);
        float nearest = camera.localPosition.magnitude();
        for (int i = 0; i < 360; ++i) {
            pass(1.0 / 30);
            nearest = std::min(nearest, camera.localPosition.magnitude());
        }
        letGo();
        EXPECT_GT((AdministratorCity::Player->transform()->position() - from).magnitude(), 25) << "walked on";
        EXPECT_GT(nearest, 2.7f);
    }
}

}  // namespace
