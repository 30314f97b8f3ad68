// Cameras: screen rays and screen points in both projections, the main camera, and the visibility notices
// that renderers' objects get once a frame as they come into and leave the cameras' views.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/Camera.h"
#include "platform/Render.h"
#include "platform/TypeRegistry.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Shared by the watchers of a test and outliving it, so the fixture empties it before each test.
std::vector<std::string> notices;

// Notes each notice with the object's name and the frame number, so the expected lists check order
// and timing together.
class Watcher : public Behaviour {
public:
    bool fail = false;
    void OnBecameVisible() override {
        notices.push_back(name() + " visible@" + std::to_string(Time::frameCount));
        // Thrown after the notice is noted, so a failing watcher still shows up in the list.
        if (fail) throw std::runtime_error("watcher broke");
    }
    void OnBecameInvisible() override { notices.push_back(name() + " invisible@" + std::to_string(Time::frameCount)); }
};

}  // namespace

ZD_REGISTER(Watcher) {}

namespace {

// Rotations and normalising bring in rounding, so each component may be off by up to 1e-4.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Cameras : public EngineTest {
protected:
    Cameras() { notices.clear(); }
    Camera* camera(const std::string& name, Vector3 position, Vector3 euler = {}) {
        GameObject* go = t.create(name);
        go->transform()->setPosition(position);
        go->transform()->setEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    // The watcher sits on the same object as the renderer, which is where the visibility notices
    // are delivered.
    Renderer* model(const std::string& name, Vector3 position) {
        GameObject* go = t.create(name);
        go->transform()->setPosition(position);
        go->AddComponent<Watcher>();
        return go->AddComponent<SkinnedMeshRenderer>();
    }
};

TEST_F(Cameras, ScreenPointsBecomeRaysAndWorldPointsComeBackToThem) {
    // Twice as wide as high. With a 90 degree field of view the half height at distance 1 is tan
    // 45 = 1 and the half width 2, so the top right corner looks along (2, 1, 1).
    Screen::width = 200;
    Screen::height = 100;
    struct Case {
        const char* name;
        bool orthographic;
        // Written to both orthographicSize and fieldOfView; the projection flag decides which of
        // the two counts.
        float sizeOrFov;
        Vector3 position, euler, screen, origin, direction;
    };
    const float d = 1 / std::sqrt(6.f);   // normalising (2, 1, 1)
    // Rays start on the near plane, 0.3 ahead of the camera. At the perspective corner that gives
    // 0.3 * (2, 1, 1) = (0.6, 0.3, 0.3). In the orthographic cases size 5 is half the height and
    // 10 half the width, so screen (0, 0) of a camera at y = 10 lies at x = -10, y = 5. Looking
    // down from there, the near plane is at 10 - 0.3 = 9.7.
    const Case cases[] = {
        {"perspective centre", false, 90, {0, 0, 0}, {0, 0, 0}, {100, 50, 0}, {0, 0, 0.3f}, {0, 0, 1}},
        {"perspective corner", false, 90, {0, 0, 0}, {0, 0, 0}, {200, 100, 0}, {0.6f, 0.3f, 0.3f}, {2 * d, d, d}},
        {"perspective turned", false, 90, {1, 2, 3}, {0, 90, 0}, {100, 50, 0}, {1.3f, 2, 3}, {1, 0, 0}},
        {"orthographic corner", true, 5, {0, 10, 0}, {0, 0, 0}, {0, 0, 0}, {-10, 5, 0.3f}, {0, 0, 1}},
        {"orthographic looking down", true, 5, {0, 10, 0}, {90, 0, 0}, {200, 50, 0}, {10, 9.7f, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = camera(c.name, c.position, c.euler);
        cam->orthographic = c.orthographic;
        cam->orthographicSize = c.sizeOrFov;
        cam->fieldOfView = c.sizeOrFov;
        const Ray ray = cam->ScreenPointToRay(c.screen);
        expectNear(ray.origin, c.origin);
        expectNear(ray.direction, c.direction);
        // Any point along the ray must land on the pixel the ray came from. Its z is positive
        // because it lies in front of the camera.
        const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(7));
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        EXPECT_GT(back.z, 0);
    }
}

TEST_F(Cameras, TheMainCameraIsTheLiveOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* side = camera("Side", {});
    Camera* strategic = camera("Strategic", {});
    // Being first is not enough: Side was made earlier but has no tag, so it is not taken as the
    // main camera.
    strategic->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), strategic);
    EXPECT_THAT(Camera::allCameras(), ElementsAre(side, strategic));
    // Switching off the object takes its camera out of both lookups, and the untagged Side does
    // not step in as main.
    strategic->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_THAT(Camera::allCameras(), ElementsAre(side));
}

TEST_F(Cameras, AModelIsToldOnceAFrameWhenItComesIntoViewAndWhenItLeaves) {
    // The camera looks along +z, so a model at the origin is 10 units ahead. Each step is one
    // frame, and the number after "@" tells which step gave the notice.
    Camera* cam = camera("Eye", {0, 0, -10});
    Renderer* hero = model("Hero", {0, 0, 0});
    t.step();
    hero->transform()->setPosition({0, 0, -20});   // behind the camera
    t.step();
    // The side of the view at 10 units lies at x = 10.26: a sphere of radius 1 at x = 11 still reaches in.
    hero->transform()->setPosition({11, 0, 0});
    t.step();
    // x = 12 is 1.74 past the side, more than a radius of 1 can reach. The radius of 2 set next
    // brings the model back into view without moving it.
    hero->transform()->setPosition({12, 0, 0});
    t.step();
    hero->boundsRadius = 2;
    t.step();
    // Out and back within one frame: nothing to tell.
    hero->transform()->setPosition({50, 0, 0});
    hero->transform()->setPosition({0, 0, 0});
    t.step();
    EXPECT_THAT(notices, ElementsAre("Hero visible@1", "Hero invisible@2", "Hero visible@3", "Hero invisible@4",
                                     "Hero visible@5"));
    EXPECT_TRUE(hero->isVisible());
    notices.clear();
    // The model is 10 units away with a radius of 2, so its nearest point at 8 is beyond the new
    // far plane at 5. The notice comes in frame 7, as frame 6 had nothing to tell.
    cam->farClipPlane = 5;
    t.step();
    EXPECT_THAT(notices, ElementsAre("Hero invisible@7"));
}

TEST_F(Cameras, ViewsOfEveryLiveCameraCountAndSwitchedOffRenderersAreUnseen) {
    Camera* front = camera("Front", {0, 0, -10});
    // Turned by 180 degrees, it looks at the model from the other side, so either camera alone
    // keeps the model visible.
    Camera* back = camera("Back", {0, 0, 10}, {0, 180, 0});
    Renderer* hero = model("Hero", {0, 0, 0});
    hero->gameObject()->GetComponent<Watcher>()->setEnabled(false);   // told all the same
    t.step();
    front->setEnabled(false);
    t.step();   // still in the back camera's view
    back->gameObject()->SetActive(false);
    t.step();
    front->setEnabled(true);
    t.step();
    // Disabling just the renderer does send the invisible notice, unlike switching off the whole
    // object, which the next test covers.
    hero->setEnabled(false);
    t.step();
    hero->setEnabled(true);
    t.step();
    EXPECT_THAT(notices, ElementsAre("Hero visible@1", "Hero invisible@3", "Hero visible@4", "Hero invisible@5",
                                     "Hero visible@6"));
}

TEST_F(Cameras, AnObjectSwitchedOffLosesSightQuietlyAndIsToldAgainWhenItComesBack) {
    camera("Eye", {0, 0, -10});
    Renderer* hero = model("Hero", {0, 0, 0});
    t.step();
    hero->gameObject()->SetActive(false);   // the hero goes into a building
    // Frames 2 to 4 pass without an invisible notice, though isVisible is already false. The
    // return in frame 5 is then told as a new sighting.
    t.step(3);
    EXPECT_FALSE(hero->isVisible());
    hero->gameObject()->SetActive(true);
    t.step();
    EXPECT_THAT(notices, ElementsAre("Hero visible@1", "Hero visible@5"));
    // A model that goes away is simply gone.
    Destroy(hero->gameObject());
    t.step(2);
    EXPECT_THAT(notices, ElementsAre("Hero visible@1", "Hero visible@5"));
}

TEST_F(Cameras, AFaultInANoticeIsLoggedAndTheOthersAreStillTold) {
    // The watcher on Door throws on purpose, so faults are expected here.
    expectNoFaults = false;
    camera("Eye", {0, 0, -10});
    // Door is made before Hero and its notice comes first, so Hero's notice proves that the round
    // went on after the exception.
    model("Door", {1, 0, 0})->gameObject()->GetComponent<Watcher>()->fail = true;
    model("Hero", {0, 0, 0});
    t.step();
    EXPECT_THAT(notices, ElementsAre("Door visible@1", "Hero visible@1"));
    ASSERT_EQ(t.faults().size(), 1u);
    EXPECT_THAT(t.faults()[0], ::testing::HasSubstr("Watcher.OnBecameVisible on 'Door': watcher broke"));
}

}  // namespace
