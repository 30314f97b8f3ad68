// Navigation agents: straight walks on the ground plane at their speed, the stopping distance, stop and resume,
// switching off, moving the object by hand, turning; on a navigation mesh: paths around walls (of the scene or
// placed later), a lone agent walking as without a mesh, a crowd gathering round a target apart by the radii,
// baked meshes used when current; obstacles listed while on.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "EngineTest.h"
#include "platform/Content.h"
#include "platform/NavMeshBuild.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

Vector3 planarOf(Vector3 v) { return {v.x, 0, v.z}; }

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

const std::vector<WalkCase> walks = {
    {"to the point", {0, 0, 0}, {10, 0, 0}, 5, 0},
    {"stops 1.4 short", {2, 0, 2}, {2, 0, 14}, 2.4f, 1.4f},
    {"diagonal at the walk-back speed", {0, 0, 0}, {-3, 0, 4}, 4.2f, 0},
    {"height of the destination is ignored", {1, 0.5f, 1}, {1, 9, 7}, 3, 0.5f},
    {"already within the stopping distance", {0, 0, 0}, {1, 0, 0}, 4, 1.5f},
};

TEST_F(NavigationTest, AgentReachesItsStoppingDistanceInTheTimeItsSpeedGives) {
    const std::vector<WalkCase>& cases = walks;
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

// ---- on a navigation mesh ----

class MeshTest : public NavigationTest {
protected:
    GameObject* box(const std::string& name, Vector3 at, Vector3 size) {
        GameObject* go = t.create(name);
        go->transform()->setPosition(at);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    void ground() { box("Ground", {0, -0.5f, 0}, {60, 1, 60}); }
};

struct DetourCase {
    const char* name;
    bool placedAtRunTime;   // the wall comes as a building with a carving obstacle after the mesh is built
};

TEST_F(MeshTest, AgentWalksAroundAWallToAPointBehindIt) {
    for (const DetourCase& c : {DetourCase{"a wall of the scene", false}, DetourCase{"a building placed later", true}}) {
        SCOPED_TRACE(c.name);
        ground();
        GameObject* wall = nullptr;
        if (!c.placedAtRunTime) wall = box("Wall", {0, 1, 0}, {1, 2, 12});
        Navigation::instance()->build();
        if (c.placedAtRunTime) {   // as a template brings it: fields set before it comes to life
            wall = box("Wall", {0, 1, 0}, {1, 2, 12});
            wall->SetActive(false);
            wall->AddComponent<NavMeshObstacle>()->carving = true;
            wall->SetActive(true);
        }
        NavMeshAgent* a = agent({-6, 0, 0}, 4);
        t.step();
        ASSERT_TRUE(a->SetDestination({6, 0, 0}));
        EXPECT_GT(a->remainingDistance(), 15);   // around an end of the wall, not through it
        double seconds = 0;
        bool crossed = false;
        while (seconds < 15 && a->remainingDistance() > 1e-3f) {
            t.step();
            seconds += 1 / 60.0;
            const Vector3 p = a->transform()->position();
            crossed = crossed || (std::fabs(p.x) < 0.5f + 0.25f && std::fabs(p.z) < 6 + 0.25f);
        }
        EXPECT_FALSE(crossed);
        EXPECT_NEAR((planarOf(a->transform()->position()) - Vector3{6, 0, 0}).magnitude(), 0, 0.05f);
        EXPECT_GT(seconds, 15 / 4.0);   // the way around is longer than the straight 12
        EXPECT_LT(seconds, 22 / 4.0);
        for (const auto& go : t.engine().objects()) Destroy(go.get());
        t.step();
    }
}

// On open ground a lone agent walks as it does where there is no mesh.
TEST_F(MeshTest, ALoneAgentOnOpenGroundKeepsItsSpeedAndStoppingDistance) {
    ground();
    Navigation::instance()->build();
    for (const WalkCase& c : walks) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* a = agent(c.from, c.speed, c.stoppingDistance);
        t.step();
        ASSERT_TRUE(a->SetDestination(c.to));
        const float distance = planarOf(c.to - c.from).magnitude();
        EXPECT_NEAR(a->remainingDistance(), distance, 1e-4);
        const double expected = std::max(0.f, distance - c.stoppingDistance) / c.speed;
        EXPECT_NEAR(walk(a), expected, 1 / 60.0 + 1e-6);
        EXPECT_LE(a->remainingDistance(), c.stoppingDistance + 1e-4f);
        if (distance > c.stoppingDistance) {
            EXPECT_GE(a->remainingDistance(), c.stoppingDistance - c.speed / 60 - 1e-4f);
        }
        EXPECT_FLOAT_EQ(a->transform()->position().y, c.from.y);
        Destroy(a->gameObject());
        t.step();
    }
}

struct GatherCase {
    const char* name;
    std::vector<Vector3> from;
};

TEST_F(MeshTest, FightersGatheringAroundOneTargetStandApartByTheirRadii) {
    std::vector<Vector3> ring, column;
    for (int i = 0; i < 16; ++i) {
        const float angle = float(i) * 2 * Mathf::PI / 16;
        ring.push_back({8 * std::cos(angle), 0, 8 * std::sin(angle)});
        column.push_back({float(i % 4) * 1.2f - 1.8f, 0, -8 - float(i / 4) * 1.2f});
    }
    for (const GatherCase& c : {GatherCase{"from all sides", ring}, GatherCase{"in a column from one side", column}}) {
        SCOPED_TRACE(c.name);
        ground();
        Navigation::instance()->build();
        std::vector<NavMeshAgent*> crowd;
        for (Vector3 at : c.from) {
            NavMeshAgent* a = agent(at, 4.2f, 1.4f);
            a->radius = 0.5f;
            crowd.push_back(a);
        }
        t.step();
        // As the fighters' AI does: the target's place again every 0.1 s.
        for (int step = 0; step < 100; ++step) {
            for (NavMeshAgent* a : crowd) a->SetDestination({0, 0, 0});
            t.run(0.1);
        }
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            const Vector3 p = planarOf(crowd[i]->transform()->position());
            EXPECT_LT(p.magnitude(), 4.5f);   // gathered round the target
            for (std::size_t j = i + 1; j < crowd.size(); ++j)
                EXPECT_GE((p - planarOf(crowd[j]->transform()->position())).magnitude(), 0.9f) << i << " " << j;
        }
        for (const auto& go : t.engine().objects()) Destroy(go.get());
        t.step();
    }
}

// A scene loads its baked mesh when the mesh matches it, and builds one when it has none or a stale one.
class SceneMesh : public EngineTest {
protected:
    SceneMesh() : EngineTest(options()) { Application::targetFrameRate = 60; }
    static std::string scene(float wallX) {
        return R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
            {"name": "Wall", "position": [)" + std::to_string(wallX) + R"(, 1, 0],
             "components": [{"type": "BoxCollider", "size": [1, 2, 12]}]}]})";
    }
    static const zd::testing::TempDir& dir() {
        static zd::testing::TempDir d;
        return d;
    }
    static TestOptions options() { return dir().options(); }
    // The mesh the bake tool writes for a scene text.
    std::string baked(const std::string& text) {
        dir().write("scenes/Baking.json", text);
        const BuiltObjects built =
            Content::buildScene(t.engine().assets(), "scenes/Baking.json", t.engine().assets().readJson("scenes/Baking.json"));
        std::vector<const GameObject*> objects;
        for (const auto& go : built.owned) objects.push_back(go.get());
        const std::vector<std::uint8_t> bytes = NavMeshTiles::build(NavGeometry::of(objects))->save();
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(SceneMesh, BakedMeshIsUsedWhenCurrentAndBuiltOtherwise) {
    struct Case {
        const char* name;
        std::string bakedFor;   // the scene text the baked file was made from; empty: no file
        bool builtAtLoad;
    };
    const std::vector<Case> cases = {
        {"no baked mesh", "", true},
        {"a current baked mesh", scene(0), false},
        {"a mesh baked before the wall moved", scene(3), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "Field" + std::to_string(n++);
        dir().write("scenes/" + name + ".json", scene(0));
        if (!c.bakedFor.empty()) {
            const std::string bytes = baked(c.bakedFor);
            std::ofstream(dir().path() + "/" + Navigation::bakedFile(name), std::ios::binary) << bytes;
        }
        t.log().lines.clear();
        SceneManager::LoadScene(name);
        EXPECT_TRUE(Navigation::instance()->hasMesh());
        const bool built = std::any_of(t.log().lines.begin(), t.log().lines.end(), [](const std::string& l) {
            return l.find("built at load") != std::string::npos;
        });
        EXPECT_EQ(built, c.builtAtLoad);
        GameObject* go = t.create("Walker");
        go->transform()->setPosition({-6, 0, 0});
        auto* a = go->AddComponent<NavMeshAgent>();
        ASSERT_TRUE(a->SetDestination({6, 0, 0}));
        EXPECT_GT(a->remainingDistance(), 15);   // around the wall
    }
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
