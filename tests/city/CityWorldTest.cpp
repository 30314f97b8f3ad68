// The city's world: taps on buildings and territories in the top view, the doors and dwellers the walking hero
// meets, the arena's and the port's dressing, and the top camera's pan and zoom.
#include <algorithm>

#include "CityFixture.h"
#include "city/CityTap.h"
#include "city/MoveCameraCity.h"
#include "city/territory.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

// Plays the city's world with simulated fingers and by placing the hero, then checks which panels,
// cameras and figures show. In the top view a touch either taps a building or territory or pans
// the camera, two fingers zoom, and the flags moveCamera and strCamera decide whether a tap counts
// at all. In the walking view the hero's position sets off doors and dwellers instead. Save values
// have to be written before the city opens, and screen positions have to be worked out again
// whenever the camera has moved.
constexpr Vector2 kMiddle{960, 540};

class CityWorld : public CityScene {
protected:
    // These values are in the save before any test body runs, so a test that needs another castle
    // or smithy only has to overwrite them before open().
    CityWorld() {
        PlayerData::SetInt("Acastel", 12);  // every building stands
        PlayerData::SetInt("Asmithy", 3);
    }

    // The step after the switch lets a frame run with the top camera before a test projects points
    // or sends touches.
    AdministratorCity& topView() {
        AdministratorCity& a = open();
        a.ModeCity();
        t.step();
        return a;
    }
    // Valid only once the city is open, since it goes through the published administrator. The
    // reference belongs to the live scene and must be fetched again after a reload.
    static Transform& camera() { return *AdministratorCity::admin->CameraCity->transform(); }
    static MoveCameraCity& mover() { return *AdministratorCity::admin->CameraCity->GetComponent<MoveCameraCity>(); }
    // Where the top camera shows a point of the world.
    static Vector2 onScreen(Vector3 world) {
        // Uses whichever camera is the main one, so the result fits a touch only while the top
        // view is on and the camera stays where it is. The depth in z is dropped.
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static Vector2 onScreen(const char* path) {
        // Aims one unit above the object's origin, so the touch lands on its body and not at its
        // foot.
        return onScreen(UI::find(path)->transform()->position() + Vector3{0, 1, 0});
    }

    // A finger down at `at`, moved by each of `moves` a frame at a time, lifted.
    void touch(Vector2 at, std::initializer_list<Vector2> moves = {}) {
        // Each press, move and release gets a frame of its own, so the game sees them as separate
        // events. Moves are relative and add up; an empty list is a still tap. The closing pass
        // gives a panel time to appear.
        Input::touchDown(0, at);
        t.step();
        for (Vector2 m : moves) {
            at = at + m;
            Input::touchMove(0, at);
            t.step();
        }
        Input::touchUp(0);
        t.step();
        pass(0.3);
    }
    // Positive spread moves the fingers apart, negative brings them together. Each finger covers
    // half of it, so the distance between them changes by exactly the spread.
    void pinch(float spread) {
        // Apart enough that they never cross.
        const float gap = 400 + std::max(0.0f, -spread);
        // For a spread of -1000 the gap starts at 1400 and ends at 400. With a fixed gap of 400
        // the fingers would pass each other and the distance would grow again.
        const Vector2 a{960 - gap / 2, 540}, b{960 + gap / 2, 540};
        Input::touchDown(3, a);
        Input::touchDown(4, b);
        t.step();
        Input::touchMove(3, a - Vector2{spread / 2, 0});
        Input::touchMove(4, b + Vector2{spread / 2, 0});
        t.step();
        Input::touchUp(3);
        Input::touchUp(4);
        t.step();
    }
};

TEST_F(CityWorld, AStillTapOnABuildingOpensItsPanel) {
    struct Case {
        const char* building;
        const char* panel;
    };
    const Case cases[] = {
        {"Buildings/Smithy/Model", "Canvas/Smithy"},
        {"Buildings/Temple/Model", "Canvas/Temple"},
        {"Buildings/House4/Model", "Canvas/House"},
        {"Buildings/Arena/Model", "Canvas/Arena"},
        {"Castle", "Canvas/Castle"},
        {"Port", "Canvas/Port"},
    };
    topView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        // Each round starts from the same camera point; otherwise the shift for one building would
        // be added to that of the building before.
        camera().setPosition(UI::find("Points/CameraPoint")->transform()->position());
        const Vector3 at = UI::find(c.building)->transform()->position();
        camera().setPosition(camera().position() + Vector3{at.x, 0, at.z});  // the building in the middle
        t.step();
        touch(onScreen(c.building));
        EXPECT_TRUE(shown(c.panel));
        // An open panel locks the camera. The same flag makes further taps on the world count for
        // nothing, as the next test shows.
        EXPECT_FALSE(AdministratorCity::moveCamera);
        // The panel is switched off directly rather than through its own closing method, so the
        // main interface has to be brought back by hand before the next building can be tapped.
        UI::find(c.panel)->SetActive(false);
        AdministratorCity::admin->showMainUI();
        pass(0.5);
    }
}

TEST_F(CityWorld, ATapCountsOnlyWhenStillWithNoPanelOverNothingAndInTheTopView) {
    AdministratorCity& a = topView();
    const Vector2 smithy = onScreen("Buildings/Smithy/Model");
    // The position is only good for the first touch. That touch pans the camera, so the later ones
    // call onScreen again.
    ASSERT_NEAR(smithy.x, kMiddle.x, 60);

    touch(smithy, {{40, 0}});  // panned between press and release
    EXPECT_FALSE(shown("Canvas/Smithy"));
    // Shows that the touch did arrive and was taken as a pan, so the closed panel is not just the
    // result of a finger that hit nothing.
    EXPECT_NE(camera().position(), UI::find("Points/CameraPoint")->transform()->position());

    // Released over the top bar: the camera stays, the finger is on the interface.
    const Vector2 top = UI::centre(*UI::find("Canvas/Top/Pause"));
    // The move is the difference between the two points, so the finger presses on the smithy and
    // lifts exactly on the pause button.
    touch(onScreen("Buildings/Smithy/Model"), {top - onScreen("Buildings/Smithy/Model")});
    EXPECT_FALSE(shown("Canvas/Smithy"));

    AdministratorCity::moveCamera = false;  // another panel is open
    touch(onScreen("Buildings/Smithy/Model"));
    EXPECT_FALSE(shown("Canvas/Smithy"));
    AdministratorCity::moveCamera = true;

    AdministratorCity::strCamera = false;  // the walking view
    touch(onScreen("Buildings/Smithy/Model"));
    EXPECT_FALSE(shown("Canvas/Smithy"));
    AdministratorCity::strCamera = true;

    // With both flags restored the same tap opens the panel. This proves that the aim was right
    // and that the refusals above came from the flags.
    touch(onScreen("Buildings/Smithy/Model"));
    EXPECT_TRUE(shown("Canvas/Smithy"));
    (void)a;
}

TEST_F(CityWorld, ATerritoryTapOffersTheAttackOrSaysWhyNot) {
    struct Case {
        float splendor;
        bool burning;
        const char* group;  // shown in the territory panel, or none for the attack panel
        const char* splendorText;
    };
    // 299 against a need of 300 is refused and exactly 300 is enough. The two burning cases show
    // that a destroyed territory is reported as such whether or not the splendor would do, so that
    // check takes precedence over the requirement.
    const Case cases[] = {
        {299, false, "Canvas/Territory/Requirement", "300"},
        {5000, true, "Canvas/Territory/Destroyed", nullptr},
        {0, true, "Canvas/Territory/Destroyed", nullptr},
        {300, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.splendor);
        PlayerData::SetFloat("Asplendor", c.splendor);
        AdministratorCity& a = topView();
        territory& target = *a.territories[2];
        // Need and reward are set on the live object after opening, which keeps the cases
        // independent of the values the scene gives this territory.
        target.splendor = 300;
        target.reward = 900;
        if (c.burning) target.burn();
        // Territories are tapped on the map, so the camera is switched from the city to the map
        // before it is placed.
        mover().changeMap();
        // Puts the camera 26 above the territory and about 15 back along the ground (10.61 on each
        // of two axes), which brings the target into view for the tap.
        camera().setPosition(target.transform()->position() + Vector3{-10.61f, 26, -10.61f});
        t.step();
        touch(onScreen(target.transform()->position()));
        if (c.group) {
            EXPECT_TRUE(shown("Canvas/Territory"));
            EXPECT_TRUE(shown(c.group));
            EXPECT_FALSE(shown("Canvas/Attack"));
            EXPECT_EQ(text("Canvas/Territory/Name"), target.name);
            if (c.splendorText) {
                EXPECT_EQ(text("Canvas/Territory/Requirement/Splendor"), c.splendorText);
            }
            a.hideCanvTerritory();
            // Closing the panel through its own method hands the camera back, unlike the direct
            // SetActive used for the buildings.
            EXPECT_TRUE(AdministratorCity::moveCamera);
        } else {
            EXPECT_FALSE(shown("Canvas/Territory"));
            EXPECT_TRUE(shown("Canvas/Attack"));
            EXPECT_EQ(text("Canvas/Attack/Reward"), "Reward: 900");
            // The level to attack equals the index of the tapped territory in the list, and the
            // difficulty and reward are passed on through Variables, not kept in the panel alone.
            EXPECT_EQ(a.levelAttack, 2);
            EXPECT_EQ(Variables::difficulty, 1);
            EXPECT_FLOAT_EQ(Variables::reward, 900);
            EXPECT_FALSE(shown("Canvas/Attack/NoRecruits"));  // a map never won offers the first difficulty only
        }
        t.engine().loadScene("Menu");
        t.step();
    }
}

TEST_F(CityWorld, TheCastleStepShowsTheBuildingsFromTheirNumber) {
    // Replaces the fixture's 12 before the city opens. A building shows when its number is not
    // above the castle's step, so 4 is just in and 5 just out.
    PlayerData::SetInt("Acastel", 4);
    open();
    EXPECT_TRUE(shown("Buildings/House4/Model"));   // number 4
    EXPECT_FALSE(shown("Buildings/Temple/Model"));  // number 5
}

TEST_F(CityWorld, TheArenaShowsOnePairAmongTheUnlockedTroopTypes) {
    struct Case {
        int smithy;
        int highest;  // the highest index that may show
    };
    // The highest index is the smithy's level less one, but never below 0: level 3 allows 0 to 2,
    // and level 0 still leaves the first type to show.
    for (const Case& c : {Case{3, 2}, Case{0, 0}, Case{7, 6}}) {
        SCOPED_TRACE(c.smithy);
        PlayerData::SetInt("Asmithy", c.smithy);
        open();
        Arena& arena = *UI::find("Buildings/Arena/Model")->GetComponent<Arena>();
        std::vector<int> seen(7, 0);
        for (int run = 0; run < 60; ++run) {
            // Every figure is hidden before Start is called again, so whatever shows afterwards
            // was put up by this call and not left by an earlier one.
            for (auto* side : {&arena.korlanA, &arena.korlanB})
                for (auto& figure : *side) figure->SetActive(false);
            arena.Start();
            for (auto* side : {&arena.korlanA, &arena.korlanB}) {
                int showing = 0;
                for (int i = 0; i < 7; ++i)
                    if ((*side)[std::size_t(i)]->activeSelf()) {
                        ++showing;
                        ++seen[std::size_t(i)];
                        EXPECT_LE(i, c.highest);
                    }
                EXPECT_EQ(showing, 1);
            }
        }
        // The pick is random, so the limit alone would also hold if type 0 were always chosen.
        // Over 60 runs with two sides there are 120 picks, and both ends of the range must turn up
        // among them.
        EXPECT_GT(seen[std::size_t(c.highest)], 0);
        EXPECT_GT(seen[0], 0);
        t.engine().loadScene("Menu");
        t.step();
    }
}

TEST_F(CityWorld, ThePortShowsTheShipsTheCityOwns) {
    struct Case {
        int port;
        bool ship2, ship3;
    };
    // The first ship beyond the big one comes with port level 2 and the next with level 3, while
    // the big ship is there at each level tested.
    for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.port);
        PlayerData::SetInt("Aport", c.port);
        open();
        EXPECT_EQ(shown("Port/Ship2"), c.ship2);
        EXPECT_EQ(shown("Port/Ship3"), c.ship3);
        EXPECT_TRUE(shown("Port/BigShip"));
        t.engine().loadScene("Menu");
        t.step();
    }
}

TEST_F(CityWorld, APanPastABoundStopsOnItAtTheViewingHeight) {
    topView();
    const MoveCameraCity& m = mover();
    // Within the bounds the camera moves in its own axes, down its slant, and no height is imposed.
    camera().setPosition({0, 30, -10});
    touch({300, 300}, {{10, 0}});
    // A drag of 10 pixels gives 0.2 sideways and 0.4 forward in the camera's own axes. Because the
    // camera looks down at a slant, the forward part changes the height too, so y is compared as
    // well.
    const Vector3 expected = Vector3{0, 30, -10} + camera().rotation() * Vector3{0.2f, 0, 0.4f};
    EXPECT_NEAR(camera().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(camera().position().y, expected.y, 1e-4f);
    EXPECT_NEAR(camera().position().z, expected.z, 1e-4f);

    struct Case {
        Vector2 drag;
        // Points to the coordinate that a case checks, so one loop can test the bounds in both x
        // and z.
        float Vector3::*axis;
        float bound;
    };
    const Case cases[] = {
        {{0, 3000}, &Vector3::z, m.zMax},  // up the screen: further in
        {{0, -3000}, &Vector3::z, m.zMin},
        {{3000, -1500}, &Vector3::x, m.xMax},
        {{-3000, 1500}, &Vector3::x, m.xMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        // The start height of 30 differs from the 26 expected at a bound, so the test can tell
        // that the height was really set there. Starting afresh also keeps one drag from affecting
        // the next.
        camera().setPosition({0, 30, -10});
        t.step();
        touch({300, 300}, {c.drag});
        EXPECT_FLOAT_EQ(camera().position().*c.axis, c.bound);
        EXPECT_FLOAT_EQ(camera().position().y, 26);
    }
}

TEST_F(CityWorld, APinchZoomsOverTheCityWithinFiveAndTenButNotOverTheMap) {
    topView();
    Camera& view = *Camera::main();
    // The sizes below are read from the main camera, so it must be the one that the pinch changes.
    ASSERT_EQ(&view, AdministratorCity::admin->CameraCity->GetComponent<Camera>());
    view.orthographicSize = 8;
    // Over open ground: a first finger put down on a building and lifted unmoved would tap it.
    camera().setPosition({-10.61f, 26, -28});
    pinch(100);  // spread: zoom in
    // Zoom changes by 0.006 per pixel of spread: 8 - 0.6 = 7.4.
    EXPECT_FLOAT_EQ(view.orthographicSize, 8 - 100 * 0.006f);
    pinch(2000);
    // Unclamped this would be 7.4 - 12 = -4.6, so the size stops at 5. The next pinch would reach
    // 5 + 6 = 11 and stops at 10.
    EXPECT_FLOAT_EQ(view.orthographicSize, 5);
    pinch(-1000);
    EXPECT_FLOAT_EQ(view.orthographicSize, 10);

    mover().changeMap();
    pinch(500);
    EXPECT_FLOAT_EQ(view.orthographicSize, 10);
    mover().changeCity();
    pinch(500);
    // The size of 10 survived the visit to the map, so the pinch gives 10 - 500 * 0.006 = 7.
    EXPECT_FLOAT_EQ(view.orthographicSize, 7);
}

TEST_F(CityWorld, TheWalkingHeroOpensABuildingThroughItsDoorAndNothingElseDoes) {
    open();
    GameObject& door = *UI::find("Buildings/Temple/Model/Door");
    // Something that is not the hero.
    GameObject* crate = t.create("Crate");
    // The crate has a body and a collider, so it can touch the door as the hero does. Without
    // gravity it stays in the doorway during the pass instead of falling out of it.
    crate->AddComponent<Rigidbody>()->useGravity = false;
    crate->AddComponent<BoxCollider>();
    crate->transform()->setPosition(door.transform()->position());
    pass(0.2);
    EXPECT_FALSE(shown("Canvas/Temple"));
    Destroy(crate);

    // The hero is set down just in front of the door and lower than its centre. The pass lets
    // physics notice the contact, since a changed position alone opens nothing.
    AdministratorCity::Player->transform()->setPosition(door.transform()->position() + Vector3{0, -1, -0.5f});
    pass(0.5);
    EXPECT_TRUE(shown("Canvas/Temple"));
}

TEST_F(CityWorld, ADwellerOffersATalkWhileTheHeroIsNearAndNotTalking) {
    AdministratorCity& a = open();
    Transform& hero = *AdministratorCity::Player->transform();
    const Vector3 smith = UI::find("Dwellers/Smith")->transform()->position();
    hero.setPosition(smith + Vector3{0, 0, -1});
    pass(0.2);
    EXPECT_TRUE(shown("Canvas/Bottom/Talk"));
    EXPECT_EQ(AdministratorCity::npc, "smith");
    // Coming near also prepares the talk: the place to talk from and the voice are set before the
    // button is pressed.
    EXPECT_EQ(a.positionTalk.get(), UI::find("Dwellers/Smith/TalkPoint")->transform());
    EXPECT_EQ(a.voice->name, "NpcSmith");

    hero.setPosition(smith + Vector3{0, 0, -8});
    pass(0.2);
    EXPECT_FALSE(shown("Canvas/Bottom/Talk"));

    AdministratorCity::talking = true;
    hero.setPosition(UI::find("Dwellers/Innkeeper")->transform()->position());
    pass(0.2);
    EXPECT_FALSE(shown("Canvas/Bottom/Talk"));
    // The name is kept after walking away and is not replaced during a talk, so the innkeeper
    // cannot take over a conversation already under way. It is the button, not npc, that tells
    // whether someone is near.
    EXPECT_EQ(AdministratorCity::npc, "smith");
}

TEST_F(CityWorld, TheViewsSwapTheCamerasAndTheControls) {
    AdministratorCity& a = open();
    EXPECT_TRUE(shown("Canvas/Third/Joystick"));
    EXPECT_FALSE(shown("CameraCity"));
    a.ModeCity();
    EXPECT_TRUE(AdministratorCity::strCamera);
    EXPECT_FALSE(AdministratorCity::movePlayer);
    EXPECT_FALSE(shown("Canvas/Third"));
    EXPECT_FALSE(shown("Canvas/Bottom"));
    EXPECT_TRUE(shown("Canvas/CityView/Walk"));
    EXPECT_EQ(camera().position(), UI::find("Points/CameraPoint")->transform()->position());
    // The hero's listener is switched off together with the walking view and comes back with it,
    // so sound is not heard from his place while the top camera is in use.
    EXPECT_FALSE(AdministratorCity::Player->GetComponent<AudioListener>()->enabled());

    AdministratorCity::Player->SetActive(false);
    // The switch is refused while the hero's object is inactive, because the walking view would
    // have nobody to follow. The same call succeeds once he is active again.
    a.Mode3th();  // nothing while the hero is away
    EXPECT_TRUE(AdministratorCity::strCamera);
    AdministratorCity::Player->SetActive(true);
    a.Mode3th();
    EXPECT_FALSE(AdministratorCity::strCamera);
    EXPECT_TRUE(shown("Canvas/Third/Joystick"));
    EXPECT_TRUE(shown("Canvas/Bottom"));
    EXPECT_FALSE(shown("CameraCity"));
    EXPECT_TRUE(AdministratorCity::Player->GetComponent<AudioListener>()->enabled());
}

}  // namespace
