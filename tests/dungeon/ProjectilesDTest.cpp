// The dungeon's arrows and fireballs from their shipped templates, beside the field's: the slower fireball,
// the blast that strikes with its thrower's powers, and arrows that always hit, traps' included.
#include <algorithm>
#include <cmath>

#include "DungeonFixture.h"
#include "combat/Arrow.h"
#include "combat/FireBall.h"
#include "combat/FireBallEx.h"
#include "dungeon/ArrowD.h"
#include "dungeon/FireBallD.h"
#include "dungeon/FireBallExD.h"
#include "platform/Collider.h"

using namespace zd;
using zd::testing::DungeonTest;

namespace {

// A battle whose altar has left the foes' arrows harmless, as a raid map's can.
class PowerlessArrows : public Battle {
public:
    // Having no sides, sounds or life bars keeps this battle inert. Its one meaningful answer is
    // noArrows.
    TeamList* side(const std::string&) override { return nullptr; }
    void enlist(Transform*, const std::string&) override {}
    void unlist(Transform*, const std::string&) override {}
    bool soundOn() const override { return false; }
    bool lifeBarsOn() const override { return false; }
    bool noArrows() const override { return true; }
};

// Puts targets and projectiles from the shipped templates into the dungeon scene. A test creates
// its fighters, lets a frame pass so that they start, then launches and waits for the hit.
class ProjectilesDTest : public DungeonTest {
protected:
    // A creature standing on its feet, whose arrows stick 1.5 above them.
    StatsD& unit(const std::string& name, const std::string& tag, Vector3 at) {
        StatsD& s = fighter(name, StatsD::Type::normal, tag, at);
        // The capsule's middle is one unit above the feet, the height from which most shots here
        // are launched, so a level flight meets the body.
        s.gameObject()->GetComponent<CapsuleCollider>()->center = {0, 1, 0};
        Transform* spin = t.create(name + "Spin3", s.transform())->transform();
        spin->localPosition = {0, 1.5f, 0};
        s.Spin3 = spin;
        return s;
    }

    // The share of a blow that the victim's defence lets through.
    static float through(const StatsD& victim) { return 1 - (1 - std::exp(victim.defense / -40)) * 0.8f; }

    // Stands in for a thrower: it makes the projectile and fills in target, damage, origin and
    // powers before any frame runs, so the first movement already has them. P may be a base of the
    // template's component, which lets one loop handle both arrow kinds.
    template <class P>
    P& launch(const std::string& kind, Vector3 from, StatsD& at, Transform* by, float damage,
              std::vector<std::string> powers = {}) {
        GameObject* go = Instantiate(*asset<Template>(kind), from, Quaternion::identity());
        P* p = go->GetComponent<P>();
        EXPECT_TRUE(p) << kind;
        p->target = at.transform();
        p->damage = damage;
        p->origin = by;
        p->powers = std::move(powers);
        return *p;
    }
};

TEST_F(ProjectilesDTest, DungeonFireballFliesAtSixAndTakesAThirdLongerOverTheSamePath) {
    scene();
    // Two targets at the same distance and height from their throws, far apart.
    StatsD& fieldTarget = unit("FieldTarget", "TeamB", {-30, 0, 20});
    // Sixty units from the other target, so neither blast can reach the wrong one and blur the
    // comparison of their lives.
    StatsD& dungeonTarget = unit("DungeonTarget", "TeamB", {30, 0, 20});
    Transform* caster = t.create("Caster")->transform();
    t.step();
    FireBall& field = launch<FireBall>("FireBall", {-30, 1, 0}, fieldTarget, caster, 10);
    // Held as the base type, so both balls are read through the same fields. Over about 20 units,
    // speed 6 takes some 3.3 s, against 2.5 s for the field's ball if it flies at 8, which is the
    // ratio of 4 to 3 checked below.
    FireBall& dungeon = launch<FireBallD>("FireBallD", {30, 1, 0}, dungeonTarget, caster, 10);
    // The lookup asks for the field's blast and the cast proves that the dungeon's own one
    // answers.
    ASSERT_TRUE(dynamic_cast<FireBallExD*>(dungeon.explosion->GetComponent<FireBallEx>()));
    const double launched = Time::time;
    // Zero stands for not burst yet, so each time is written once, on the first frame that finds
    // the ball done.
    double fieldBurst = 0, dungeonBurst = 0;
    ASSERT_TRUE(t.runUntil(
        [&] {
            if (field.done && fieldBurst == 0) fieldBurst = Time::time - launched;
            if (dungeon.done && dungeonBurst == 0) dungeonBurst = Time::time - launched;
            return fieldBurst > 0 && dungeonBurst > 0;
        },
        10));
    EXPECT_FLOAT_EQ(dungeon.Speed, 0);  // stopped by the contact
    EXPECT_GT(fieldBurst, 1.5);
    // One frame either way at most.
    EXPECT_NEAR(dungeonBurst, fieldBurst * 4 / 3, 2 * Time::fixedDeltaTime);
    t.step(2);
    EXPECT_LT(fieldTarget.heal, fieldTarget.healMax);
    // Same damage and same kind of victim, so only the flight time may differ between the two
    // balls, not the life lost.
    EXPECT_FLOAT_EQ(dungeonTarget.heal, fieldTarget.heal);
}

TEST_F(ProjectilesDTest, BlastStrikesWithTheThrowersPowers) {
    const struct {
        const char* what;
        std::vector<std::string> powers;
        // Penetration has to be paid for by the thrower: with 0 energy the power is carried by the
        // ball but the blow is reduced like any other.
        float casterEnergy;
        bool pierces;
    } cases[] = {
        {"penetration, with energy to pay it", {"penetration"}, 10, true},
        {"penetration, without the energy", {"penetration"}, 0, false},
        {"no powers", {}, 10, false},
    };
    scene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StatsD& caster = unit("Caster", "TeamA", {20, 0, -20});
        StatsD& victim = unit("Victim", "TeamB", {20, 0, 10});
        t.step();
        // Set after the frame in which the fighter starts, so the start cannot replace the case's
        // value.
        caster.energy = c.casterEnergy;
        FireBallD& ball = launch<FireBallD>("FireBallD", {20, 1, 0}, victim, caster.transform(), 30, c.powers);
        ASSERT_TRUE(t.runUntil([&] { return ball.done; }, 5));
        t.step(2);
        EXPECT_EQ(ball.fireBallEx->powers, c.powers);
        // A piercing blow takes the full 30. Otherwise defence cuts it: a defence of 40, for
        // example, lets through 1 - (1 - 0.368) * 0.8 = 0.494, so about 14.8 is lost.
        EXPECT_NEAR(victim.healMax - victim.heal, c.pierces ? 30 : 30 * through(victim), 1e-3f);
        Destroy(ball.gameObject());
        Destroy(caster.gameObject());
        Destroy(victim.gameObject());
        t.run(1.1);  // the powers' cool-downs pass
    }
}

TEST_F(ProjectilesDTest, DungeonArrowsAlwaysHitWhereFieldArrowsWouldBeHarmless) {
    scene();
    // This hero was not made by unit, so he is given here the point to which arrows attach.
    hero->Spin3 = t.create("HeroSpin3", hero->transform())->transform();
    hero->transform()->setPosition({0, 0, 12});
    Transform* trap = t.create("ArrowTrap")->transform();
    t.step();
    // Nothing is handed this object: it takes effect by being constructed, and so it has to stay
    // alive through both shots.
    const PowerlessArrows altar;
    const struct {
        const char* kind;
        float lost;
    } cases[] = {{"Arrow", 0}, {"ArrowD", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Read again on each pass, because the same hero is shot twice and keeps his wounds.
        const float life = hero->heal;
        Arrow& shot = launch<Arrow>(c.kind, {0, 1, 0}, *hero, trap, 20);
        shot.archer = true;
        // An arrow switches itself off when it lands. The field's arrow lands and sticks as well,
        // and only its damage is missing.
        ASSERT_TRUE(t.runUntil([&] { return !shot.enabled(); }, 3));
        EXPECT_EQ(shot.transform()->parent(), hero->Spin3.get());
        EXPECT_EQ(shot.targetStats.get(), hero);
        t.step();
        EXPECT_NEAR(life - hero->heal, c.lost * through(*hero), 1e-3f);
        t.run(1.1);
    }
}

TEST_F(ProjectilesDTest, ShotsHoldWhilePausedAndGoWithTheirTarget) {
    scene();
    StatsD& target = unit("Target", "TeamB", {0, 0, 30});
    Transform* caster = t.create("Caster")->transform();
    t.step();
    // These references turn false once their object is destroyed, which is how the end of the test
    // sees that the shots went with their target.
    Ref<GameObject> shots[] = {launch<ArrowD>("ArrowD", {0, 0, 0}, target, caster, 5).gameObject(),
                               launch<FireBallD>("FireBallD", {3, 3, 0}, target, caster, 5).gameObject()};
    t.step(3);
    Time::timeScale = 0;
    // Taken after time has stopped and compared exactly, so even a tiny drift over the twenty
    // paused frames fails.
    const Vector3 held[] = {shots[0]->transform()->position(), shots[1]->transform()->position()};
    t.step(20);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(shots[i]->transform()->position(), held[i]) << i;
    Time::timeScale = 1;
    Destroy(target.gameObject());
    t.step(2);
    for (auto& s : shots) EXPECT_FALSE(s);

    // A burst is heard only while the dungeon's sound is on.
    for (const bool on : {true, false}) {
        // The order matters, since the sounds add up: the first pass leaves one burst on record
        // and the silent second must leave it at one. A burst heard with the sound off would make
        // two.
        AdministratorDungeon::sound = on;
        StatsD& near = unit("Near", "TeamB", {10, 0, 0});
        t.step();
        FireBallD& ball = launch<FireBallD>("FireBallD", {10, 1, 0}, near, caster, 5);
        ASSERT_TRUE(t.runUntil([&] { return ball.done; }, 2));
        const std::vector<std::string> heard = sounds();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "FireBallBurst x1"), 1) << on;
        Destroy(near.gameObject());
        t.step();
    }
}

}  // namespace
