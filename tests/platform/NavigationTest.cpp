// Navigation agents: straight walks on the ground plane at their speed, the stopping distance, stop and resume,
// switching off, moving the object by hand, turning; obstacles as a flag.
#include <cmath>
#include <vector>

#include "EngineTest.h"
#include "platform/Navigation.h"
#include "platform/TypeRegistry.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class NavigationTest : public EngineTest {
protected:
    NavigationTest() { Application::targetFrameRate = 60; }
    NavMeshAgent* agent(Vector3 at, float speed, float stoppingDistance = 0) {
        GameObject* go = t.create("Walker");
        go->transform()->setPosition(at);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = speed;
        a->stoppingDistance = stoppingDistance;
        return a;
    }
    // Seconds of game time until the agent stops moving (velocity zero after a frame).
    double walk(NavMeshAgent* a, double limit = 30) {
        const double start = Time::time;
        int frames = 0;
        do {
            t.step();
            ++frames;
        } while (a->velocity() != Vector3::zero() && Time::time - start < limit);
        return (frames - 1) / 60.0;   // the last frame found it standing
    }
};

struct WalkCase {
    const char* name;
    Vector3 from, to;
    float speed, stoppingDistance;
};

TEST_F(NavigationTest, AgentReachesItsStoppingDistanceInTheTimeItsSpeedGives) {
    const std::vector<WalkCase> cases = {
        {"to the point", {0, 0, 0}, {10, 0, 0}, 5, 0},
        {"stops 1.4 short", {2, 0, 2}, {2, 0, 14}, 2.4f, 1.4f},
        {"diagonal at the walk-back speed", {0, 0, 0}, {-3, 0, 4}, 4.2f, 0},
        {"height of the destination is ignored", {1, 0.5f, 1}, {1, 9, 7}, 3, 0.5f},
        {"already within the stopping distance", {0, 0, 0}, {1, 0, 0}, 4, 1.5f},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* a = agent(c.from, c.speed, c.stoppingDistance);
        ASSERT_TRUE(a->SetDestination(c.to));
        const Vector3 planar{c.to.x - c.from.x, 0, c.to.z - c.from.z};
        const float distance = planar.magnitude();
        EXPECT_FLOAT_EQ(a->remainingDistance(), distance);
        t.step();
        if (distance > c.stoppingDistance) {
            EXPECT_NEAR(a->velocity().magnitude(), c.speed, 1e-3);
        }
        const double expected = std::max(0.f, distance - c.stoppingDistance) / c.speed;
        EXPECT_NEAR(walk(a) + 1 / 60.0, std::max(expected, 1 / 60.0), 1 / 60.0 + 1e-6);
        EXPECT_LE(a->remainingDistance(), c.stoppingDistance + 1e-4f);
        if (distance > c.stoppingDistance) {   // it stops within one frame's step inside the circle
            EXPECT_GE(a->remainingDistance(), c.stoppingDistance - c.speed / 60 - 1e-4f);
        }
        EXPECT_FLOAT_EQ(a->transform()->position().y, c.from.y);
        EXPECT_TRUE(a->hasPath());
        t.step(10);
        EXPECT_EQ(a->velocity(), Vector3::zero());
        Destroy(a->gameObject());
        t.step();
    }
}

TEST_F(NavigationTest, StoppedPausedOrSwitchedOffAgentsStandStill) {
    NavMeshAgent* a = agent({0, 0, 0}, 6);
    a->SetDestination({100, 0, 0});
    a->isStopped = true;
    t.run(0.5);
    EXPECT_EQ(a->transform()->position(), Vector3::zero());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 100);
    a->Resume();
    t.run(0.5);
    EXPECT_NEAR(a->transform()->position().x, 3, 0.11);
    a->Stop();
    EXPECT_TRUE(a->isStopped);
    a->Resume();

    Time::timeScale = 0;
    const Vector3 paused = a->transform()->position();
    t.run(0.5);
    EXPECT_EQ(a->transform()->position(), paused);
    Time::timeScale = 1;

    // Switched off, it forgets its path and refuses a new one, as the game's engine does.
    a->setEnabled(false);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0);
    EXPECT_FALSE(a->SetDestination({0, 0, 50}));
    t.run(0.5);
    EXPECT_EQ(a->transform()->position(), paused);
    a->setEnabled(true);
    t.run(0.5);
    EXPECT_EQ(a->transform()->position(), paused);
    EXPECT_TRUE(a->SetDestination({0, 0, 50}));
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->hasPath());
    EXPECT_THAT(Navigation::instance()->agents(), IsEmpty());
}

TEST_F(NavigationTest, MovingTheObjectByHandKeepsTheAgentConsistent) {
    NavMeshAgent* a = agent({0, 0, 0}, 5);
    a->SetDestination({10, 0, 0});
    t.run(0.5);
    a->transform()->setPosition({10, 0, 8});   // as a scene script or a door would place it
    EXPECT_FLOAT_EQ(a->remainingDistance(), 8);
    t.step();
    EXPECT_NEAR(a->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(a->transform()->position().z, 8 - 5 / 60.f, 1e-4);
    a->Warp({10, 0, 1});
    EXPECT_NEAR(walk(a) + 1 / 60.0, 0.2, 1 / 60.0 + 1e-6);
    EXPECT_NEAR((a->transform()->position() - Vector3{10, 0, 0}).magnitude(), 0, 1e-5);
}

TEST_F(NavigationTest, AgentTurnsTowardItsWayAtItsAngularSpeedUnlessTold) {
    NavMeshAgent* a = agent({0, 0, 0}, 1);
    a->angularSpeed = 120;
    a->SetDestination({100, 0, 0});   // a quarter turn to the right of its facing
    t.run(0.5);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 60, 2.1);
    t.run(0.5);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 90, 1e-2);

    NavMeshAgent* b = agent({0, 0, 5}, 1);
    b->updateRotation = false;
    b->SetDestination({100, 0, 5});
    t.run(0.5);
    EXPECT_EQ(b->transform()->rotation(), Quaternion::identity());
}

TEST_F(NavigationTest, ObstaclesAreListedWhileOn) {
    GameObject* giant = t.create("Giant");
    auto* o = giant->AddComponent<NavMeshObstacle>();
    EXPECT_THAT(Navigation::instance()->obstacles(), ElementsAre(o));
    o->setEnabled(false);
    EXPECT_THAT(Navigation::instance()->obstacles(), IsEmpty());
    o->setEnabled(true);
    giant->SetActive(false);
    EXPECT_THAT(Navigation::instance()->obstacles(), IsEmpty());
}

}  // namespace
