// The engine's rotation convention and the transform hierarchy.
#include <cmath>

#include "EngineTest.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// Fixes by worked numbers how Euler angles turn a vector, how a child's local and world poses
// relate, and how numbers are rounded, printed and eased. The Rotation and Numbers tests call the
// maths directly, while Hierarchy needs an engine to create objects in. Vectors are compared
// within 1e-4 on each axis, since the sines and cosines behind them are not exact.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-4) << "y";
    EXPECT_NEAR(a.z, b.z, 1e-4) << "z";
}

TEST(Rotation, EulerAnglesTurnForwardAsTheGameExpects) {
    struct Case {
        Vector3 euler, forward, readBack;
    };
    // A positive X angle looks down and a positive Y angle turns forward towards +x. A Z angle
    // alone leaves forward where it is. Angles read back from 0 up to 360, so -90 returns as 270
    // and -30 as 330.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 90, 0}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 270, 0}},
        {{90, 0, 0}, {0, -1, 0}, {90, 0, 0}},
        {{-30, 0, 0}, {0, 0.5f, 0.8660254f}, {330, 0, 0}},
        {{0, 0, 45}, {0, 0, 1}, {0, 0, 45}},
        {{30, 45, 60}, {0.6123724f, -0.5f, 0.6123724f}, {30, 45, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.euler.x, c.euler.y, c.euler.z}));
        const Quaternion q = Quaternion::Euler(c.euler);
        expectNear(q * Vector3::forward(), c.forward);
        expectNear(q.eulerAngles(), c.readBack);
    }
    // Z is applied first, then X, then Y.
    const Quaternion zxy = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90);
    // Right is used because a Z turn doesn't move forward. Here right goes to up, then forward,
    // then back to right; the opposite order would end at left.
    expectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), zxy * Vector3::right());
}

class Hierarchy : public EngineTest {};

TEST_F(Hierarchy, ParentingKeepsOrDropsTheWorldPose) {
    Transform* parent = t.create("P")->transform();
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->localScale = {2, 2, 2};
    Transform* child = t.create("C")->transform();
    child->setPosition({10, 0, 2});
    child->SetParent(parent);
    // The world pose is kept, so the local one is worked out: the offset (0, 0, 2) lies along the
    // parent's negative x axis and is halved by its scale, giving (-1, 0, 0).
    expectNear(child->position(), {10, 0, 2});
    expectNear(child->localPosition, {-1, 0, 0});
    expectNear(child->eulerAngles(), {0, 0, 0});
    expectNear(child->localScale, {0.5f, 0.5f, 0.5f});
    Transform* other = t.create("O")->transform();
    other->localPosition = {0, 0, 1};
    // With false the local values stay and the world pose moves: 1 along the parent's forward,
    // which points to +x, times scale 2 gives 10 + 2 = 12.
    other->SetParent(parent, false);
    expectNear(other->position(), {12, 0, 0});
    expectNear(parent->InverseTransformPoint(other->position()), {0, 0, 1});
    EXPECT_EQ(parent->Find("O"), other);
    // other is already a child of parent, so this would close a loop.
    EXPECT_THROW(parent->SetParent(other), std::invalid_argument);
}

TEST_F(Hierarchy, LookAtTranslateAndDirections) {
    Transform* a = t.create()->transform();
    a->setPosition({0, 0, 0});
    a->LookAt(Vector3{5, 0, 5});
    expectNear(a->eulerAngles(), {0, 45, 0});
    // Without a space argument the move follows the object's own axes: √2 along a forward turned
    // by 45 degrees is (1, 0, 1).
    a->Translate({0, 0, std::sqrt(2.f)});
    expectNear(a->position(), {1, 0, 1});
    a->Translate({0, 1, 0}, Space::World);
    expectNear(a->position(), {1, 1, 1});
    expectNear(a->right(), {0.7071068f, 0, -0.7071068f});
    expectNear(a->up(), {0, 1, 0});
}

TEST_F(Hierarchy, DeactivatingAParentHidesItsChildrenFromQueries) {
    GameObject* p = t.create("P");
    GameObject* c = t.create("C", p->transform());
    c->tag = "TeamA";
    EXPECT_EQ(GameObject::FindWithTag("TeamA"), c);
    p->SetActive(false);
    // The object's own flag stays set; only the combined state follows the parent.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(GameObject::FindWithTag("TeamA"), nullptr);
    EXPECT_EQ(p->GetComponentInChildren<Transform>(), nullptr);
    // The search begins at p itself, and true lets it accept inactive objects.
    EXPECT_EQ(p->GetComponentInChildren<Transform>(true), p->transform());
    EXPECT_EQ(c->GetComponentInParent<Transform>(), c->transform());
}

TEST(Numbers, TextsAsTheGameShowsThem) {
    EXPECT_EQ(toText(1200.f), "1200");
    EXPECT_EQ(toText(37.5f), "37.5");
    EXPECT_EQ(toText(490.0), "490");
    EXPECT_EQ(toText(0.1f), "0.1");
    EXPECT_EQ(toText(1.0f / 3), "0.3333333");
    // Halves go to the even neighbour, so 62.5 goes down and 63.5 goes up.
    EXPECT_EQ(Mathf::RoundToInt(62.5f), 62);
    EXPECT_EQ(Mathf::RoundToInt(63.5f), 64);
}

TEST(Numbers, AnglesEaseTheShortWayAndNeverOvershoot) {
    // Whole turns are dropped first: from 720 to 30 is 30. A half turn counts as +180, even from
    // 90 to -90.
    const struct {
        float from, to, delta;
    } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {90, -90, 180}, {45, 45, 0}, {720, 30, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta);
        float angle = c.from, velocity = 0;
        // The eased angle isn't wrapped, so going from 10 to 350 ends at -10.
        const float end = c.from + c.delta;
        float half = angle;
        for (int frame = 1; frame <= 60; ++frame) {
            // velocity is updated by each call and must be carried to the next frame.
            angle = Mathf::SmoothDampAngle(angle, c.to, velocity, 0.1f, 1 / 60.f);
            if (frame == 6) half = angle;
            // Each step stays between where it started and where it is going.
            EXPECT_LE(std::fabs(angle - end), std::fabs(c.delta) + 1e-3f);
            // A negative product means a move away from the target, whichever sign delta has.
            EXPECT_GE((angle - c.from) * c.delta, -1e-3f);
        }
        // A tenth of a second covers most of the turn; a second all of it.
        EXPECT_LT(std::fabs(half - end), 0.5f * std::fabs(c.delta) + 1e-3f);
        EXPECT_NEAR(angle, end, 0.01f);
    }
    float v = 0;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(3, 8, v, 0.1f, 0), 3);  // a paused frame moves nothing
}

}  // namespace

