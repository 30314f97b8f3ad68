// The hit's blood effect and the floating life bar: what each faces and how long the blood stays.
#include "CombatFixture.h"
#include "combat/BarLife.h"
#include "combat/Blood.h"

using namespace zd;
using zd::testing::CombatTest;

namespace {

class HitEffectsTest : public CombatTest {
protected:
    // How far, in degrees, a transform's forward is from pointing at a point.
    static float offAim(const Transform& from, Vector3 at) {
        return Vector3::Angle(from.forward(), at - from.position());
    }
};

TEST_F(HitEffectsTest, BloodFacesItsAttackerAndGoesTwoSecondsLater) {
    const struct {
        const char* name;
        Vector3 attackerAt;
    } cases[] = {{"ahead", {0, 0, 5}}, {"behind and above", {-3, 4, -6}}, {"to one side", {7, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stats& victim = fighter("Victim", "TeamA");
        Stats& attacker = fighter("Attacker", "TeamB", c.attackerAt);
        t.step();
        victim.takeDamage(10, 1, 0, attacker.transform(), {});
        t.step();
        Ref<GameObject> blood = GameObject::Find("Blood");
        ASSERT_TRUE(blood);
        EXPECT_LT(offAim(*blood->transform(), attacker.transform()->position()), 0.1f);
        t.run(1.85);
        EXPECT_TRUE(blood);
        t.run(0.2);
        EXPECT_FALSE(blood);
        Destroy(victim.gameObject());
        Destroy(attacker.gameObject());
        t.step();
    }
}

TEST_F(HitEffectsTest, LifeBarTurnsToTheViewingPointEveryFrame) {
    Stats& s = fighter("Knight");
    auto* bar = s.lifeBar->gameObject()->AddComponent<BarLife>();
    s.transform()->setPosition({2, 0, 3});
    const Vector3 eyes[] = {{0, 20, -10}, {15, 5, 3}, {-8, 30, 40}};
    for (const Vector3& at : eyes) {
        admin->eye->setPosition(at);
        t.step();
        EXPECT_LT(offAim(*bar->transform(), at), 0.1f) << at.x << " " << at.y << " " << at.z;
    }
    // With no viewing point the bar keeps its facing.
    const Quaternion before = bar->transform()->rotation();
    admin->eye = nullptr;
    t.step();
    EXPECT_EQ(bar->transform()->rotation(), before);
}

}  // namespace
