// Arrows and fireballs from their shipped templates: the arc, the hit and where an arrow sticks, the blast's
// one-hit window, the witch's flat drop, and how a shot behaves when the game pauses, the sound is off or its
// target goes.
#include "CombatFixture.h"
#include "combat/Arrow.h"
#include "combat/ArrowHit.h"
#include "combat/FireBall.h"
#include "combat/FireBallEx.h"
#include "combat/FireBallW.h"
#include "combat/Flight.h"
#include "platform/Collider.h"

using namespace zd;
using zd::testing::CombatTest;

namespace {

// The tests set up fighters, launch a shot from its template and step the simulated engine `t`,
// then read the shot's own aim fields and the struck fighter's `heal`. A shot gets its target,
// damage and origin right after it is created, so a step has to follow before its flight values
// mean anything.
class ProjectilesTest : public CombatTest {
protected:
    // A fighter whose arrows stick at `spin` above its feet.
    Stats& unit(const std::string& name, const std::string& tag, Vector3 at) {
        Stats& s = fighter(name, tag, at);
        Transform* spin = t.create(name + "Spin3", s.transform())->transform();
        spin->localPosition = {0, 1.5f, 0};
        s.Spin3 = spin;
        return s;
    }

    // `P` has to be a component of the template named by `kind`, because the pointer is used
    // unchecked. The fields are filled before the engine steps again. The returned reference dies
    // with the shot, so a test that outlives it holds a `Ref` to the game object.
    template <class P>
    P& launch(const std::string& kind, Vector3 from, Stats& at, float damage = 10) {
        GameObject* go = Instantiate(*t.engine().assets().get<Template>(kind), from, Quaternion::identity());
        P* p = go->GetComponent<P>();
        p->target = at.transform();
        p->damage = damage;
        p->origin = shooter->transform();
        return *p;
    }

    // The box is 1 high and centred at -0.5, so its top face lies at y = 0, level with the
    // fighters' feet.
    void ground() {
        GameObject* g = t.create("Ground");
        g->transform()->setPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->size = {100, 1, 100};
    }

    int playedOf(const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events()) n += e.clip == clip;
        return n;
    }

    Transform* shooter = t.create("Tower")->transform();
};

TEST_F(ProjectilesTest, ArcRisesEarlyAndComesDownOntoTheTarget) {
    // The raises fit three steps: below r = 0.4 nothing is added to 1.3, from 0.4 half of r is
    // (1.3 + 0.295 = 1.595 at 0.59), and from 0.6 the whole of r (1.3 + 0.6 = 1.9).
    const struct {
        float r, raise;
    } cases[] = {{0.39f, 1.3f}, {0.4f, 1.5f}, {0.59f, 1.595f}, {0.6f, 1.9f}, {1, 2.3f}, {0, 1.3f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(flight::arcRaise(1.3f, c.r), c.raise) << c.r;
    EXPECT_FLOAT_EQ(flight::launchDistance(2.99f), 6);
    EXPECT_FLOAT_EQ(flight::launchDistance(3), 3);

    // A close shot is measured against 6: it starts a third of the way and flies flat at the body.
    Stats& target = unit("Target", "TeamB", {2, 0, 0});
    Arrow& a = launch<Arrow>("Arrow", {0, 0, 0}, target);
    t.step();
    EXPECT_FLOAT_EQ(a.distance0, 6);
    EXPECT_FLOAT_EQ(a.height, 1.3f);
    EXPECT_NEAR(a.distance, 2.0f / 6, 0.01f);
    // The ratio 2 / 6 = 0.33 is below the 0.4 step, so the aim is just the target's y of 0 plus
    // 1.3.
    EXPECT_FLOAT_EQ(a.position_y, 1.3f);
}

TEST_F(ProjectilesTest, ArrowSticksWhereArrowsStickAndHitsUnlessArrowsArePowerless) {
    for (const bool noArrows : {false, true}) {
        SCOPED_TRACE(noArrows ? "no-arrows power" : "plain");
        AdministratorRansak::powerNoArrow = noArrows;
        Stats& target = unit("Target", "TeamB", {0, 0, 12});
        t.step();
        Arrow& a = launch<Arrow>("Arrow", {0, 1, 0}, target, 25);
        a.archer = true;
        Ref<GameObject> shot = a.gameObject();
        // At the top of its arc it is above the target; then it comes down.
        t.step(2);
        EXPECT_GT(a.position_y, target.transform()->position().y + a.height + 0.6f);
        ASSERT_TRUE(t.runUntil([&] { return !a.enabled(); }, 2));
        EXPECT_EQ(shot->transform()->parent(), target.Spin3.get());
        EXPECT_EQ(shot->transform()->position(), target.Spin3->position());
        EXPECT_TRUE(shot->GetComponent<ArrowHit>()->enabled());
        t.step();
        Ref<GameObject> blood = GameObject::Find("Blood");
        if (noArrows) {
            EXPECT_FLOAT_EQ(target.heal, 100);
            EXPECT_FALSE(blood);
        } else {
            EXPECT_FLOAT_EQ(target.heal, 75);
            ASSERT_TRUE(blood);
            EXPECT_FLOAT_EQ(blood->transform()->position().y, 0.65f * 2);
        }
        // It rides with the target while it stays.
        target.transform()->setPosition({3, 0, 12});
        EXPECT_EQ(shot->transform()->position(), target.Spin3->position());
        // Counting the single step after the hit, the arrow is still there at about 3.8 s and gone
        // by about 4.1 s, which brackets a stay of 4 s.
        t.run(3.8);
        EXPECT_TRUE(shot);
        t.run(0.3);
        EXPECT_FALSE(shot);
        Destroy(target.gameObject());
        // The second pass expects no object named Blood, so the first pass's blood has to be gone
        // before the loop comes round.
        t.run(2.1);
    }
}

TEST_F(ProjectilesTest, AimFollowsAMovingTargetAndADeadOneIsStillStruck) {
    Stats& target = unit("Target", "TeamA", {0, 0, 20});
    Arrow& a = launch<Arrow>("Arrow", {0, 0, 0}, target);
    FireBall& f = launch<FireBall>("FireBall", {0, 0, 0}, target);
    t.step();
    target.heal = 0;  // dead, body still there
    for (int i = 1; i <= 10; ++i) {
        const Vector3 to{float(i) * 0.3f, 0, 20 - float(i) * 0.1f};
        target.transform()->setPosition(to);
        t.step();
        EXPECT_FLOAT_EQ(a.position_x, to.x) << i;
        EXPECT_FLOAT_EQ(a.position_z, to.z) << i;
        EXPECT_FLOAT_EQ(f.position_x, to.x) << i;
        // The expected arc uses the fireball's own current ratio, so the check holds wherever it
        // is in flight; 0.75 * 2 = 1.5 is its base height over the target.
        EXPECT_FLOAT_EQ(f.position_y, to.y + flight::arcRaise(0.75f * 2, f.distance)) << i;
    }
    ASSERT_TRUE(t.runUntil([&] { return !a.enabled(); }, 3));
    EXPECT_EQ(a.transform()->parent(), target.Spin3.get());
    // The arrow still sticks, but its 10 damage does not push a life of 0 below 0.
    EXPECT_FLOAT_EQ(target.heal, 0);
}

TEST_F(ProjectilesTest, BlastHitsEveryUnitInsideWithinATenthOfASecondOnce) {
    ground();
    Stats& target = unit("Target", "TeamB", {6, 0, 0});
    Stats* inside[] = {&unit("A1", "TeamA", {1, 0, 1}), &unit("A2", "TeamA", {-1, 0, 1}),
                       &unit("B1", "TeamB", {1, 0, -1}), &unit("B2", "TeamB", {0, 0, -2})};
    Stats& early = unit("Early", "TeamA", {20, 0, 0});
    Stats& late = unit("Late", "TeamB", {-20, 0, 0});
    t.step();
    // Right over the ground, so it bursts at the first physics step.
    FireBall& f = launch<FireBall>("FireBall", {0, 0.2f, 0}, target, 30);
    Ref<GameObject> ball = f.gameObject();
    t.step(2);
    ASSERT_FALSE(f.fire->activeSelf());
    EXPECT_TRUE(f.explosion->activeSelf());
    EXPECT_FLOAT_EQ(f.Speed, 0);
    EXPECT_EQ(f.fireBallEx->powers, std::vector<std::string>{"penetration"});
    // Read after the two steps, so slightly later than the burst itself. The moves 0.05 s and 0.11
    // s from here still fall on either side of the 0.1 s limit.
    const double burst = Time::time;
    t.runUntil([&] { return Time::time >= burst + 0.05; }, 1);
    early.transform()->setPosition({1, 0, 0});
    t.runUntil([&] { return Time::time >= burst + 0.11; }, 1);
    late.transform()->setPosition({-1, 0, 0});
    // The extra half second would expose a second hit: 100 - 30 = 70 after one, 40 if the same
    // unit were struck twice.
    t.run(0.5);
    for (Stats* s : inside) EXPECT_FLOAT_EQ(s->heal, 70) << s->name();
    EXPECT_FLOAT_EQ(early.heal, 70);
    EXPECT_FLOAT_EQ(late.heal, 100);
    EXPECT_FLOAT_EQ(target.heal, 100);  // out of the blast
    EXPECT_EQ(playedOf("FireBallBurst"), 1);
    // About 0.61 s have passed since the burst, so the ball is still there at about 3.9 s and gone
    // by 4.2 s.
    t.run(3.3);
    EXPECT_TRUE(ball);
    t.run(0.3);
    EXPECT_FALSE(ball);
}

TEST_F(ProjectilesTest, WitchsFireballHoldsItsHeightFarOutAndDropsStraightWithinEight) {
    const struct {
        float from;     // distance to the target at the throw
        float aimRise;  // over the target, at the first frame
    } cases[] = {{5, 0}, {7.5f, 0}, {70, 2 * (70.f / 70) * (70.f / 140 * 1 + 1.1f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Stats& target = unit("Target", "TeamB", {0, 0, c.from});
        FireBallW& f = launch<FireBallW>("FireBallW", {0, 2, 0}, target);
        t.step();
        EXPECT_FLOAT_EQ(f.height, 2);
        // At 70 the rise is 2 * 1 * (0.5 + 1.1) = 3.2; at 5 and 7.5 it is 0, the height of the
        // target's feet. The tolerance covers what the shot flies in its first frame.
        EXPECT_NEAR(f.position_y, c.aimRise, 0.05f);
        EXPECT_FLOAT_EQ(f.position_z, c.from);
        Destroy(f.gameObject());
        Destroy(target.gameObject());
        t.step();
    }
}

TEST_F(ProjectilesTest, PausedShotsHoldSilentBurstsAndShotsWithoutTargetGo) {
    Stats& target = unit("Target", "TeamB", {0, 0, 30});
    Ref<GameObject> shots[] = {launch<Arrow>("Arrow", {0, 0, 0}, target).gameObject(),
                               launch<FireBall>("FireBall", {3, 3, 0}, target).gameObject(),
                               launch<FireBallW>("FireBallW", {-3, 3, 0}, target).gameObject()};
    t.step(3);
    Time::timeScale = 0;
    Vector3 held[3];
    for (int i = 0; i < 3; ++i) held[i] = shots[i]->transform()->position();
    // Frames go on while the time scale is 0, so a shot that moved per frame instead of by scaled
    // time would drift here.
    t.step(30);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shots[i]->transform()->position(), held[i]) << i;
    Time::timeScale = 1;
    t.step();
    EXPECT_NE(shots[0]->transform()->position(), held[0]);

    // Silence: the burst makes no sound.
    AdministratorRansak::sound = false;
    ground();
    Stats& near = unit("Near", "TeamA", {10, 0, 0});
    Ref<GameObject> burst = launch<FireBall>("FireBall", {10, 0.2f, 0}, near).gameObject();
    t.step(3);
    EXPECT_TRUE(burst->GetComponent<FireBall>()->done);
    EXPECT_EQ(playedOf("FireBallBurst"), 0);

    // The target goes: every shot still flying goes with it, quietly.
    Destroy(target.gameObject());
    t.step(2);
    for (auto& s : shots) EXPECT_FALSE(s);
    Ref<GameObject> orphan = launch<Arrow>("Arrow", {0, 0, 0}, near).gameObject();
    // This target is destroyed before the arrow has had one step, unlike the shots above, which
    // were already in flight.
    Destroy(near.gameObject());
    t.step(2);
    EXPECT_FALSE(orphan);
}

}  // namespace
