// The archer, the beast, the giant and the butcher on the fighter machine, their hit boxes and windows, and
// the witch's throwing loop.
#include <functional>
#include <set>

#include "CombatFixture.h"
#include "combat/Arrow.h"
#include "combat/FireBallW.h"
#include "combat/LimbBox.h"
#include "combat/bowAI.h"
#include "combat/witchEnd.h"
#include "platform/NavMeshObstacle.h"

using namespace zd;
using zd::testing::CombatTest;

namespace {

// Pits one fighter of TeamA, driven by its own AI, against passive foes of TeamB, and reads the
// result from health, energy, animator flags and the state in Stats. kind() builds the attacker,
// box() hangs a hit box on it and dummy() sets up the foe. The archer and giant swing tests let
// the AI act and wait with stepUntil(). The hit box tests open and close the strike windows by
// hand instead, through calls such as weaponOn() and weaponOff(), and count what lands in between.
class FighterKindsTest : public CombatTest {
public:
    FighterKindsTest() : CombatTest(7) {}

    // A fighter of the foes' side at its post, facing +z, seeing 12 around.
    template <class AI>
    AI& kind(const std::string& name, Vector3 at = {}) {
        // The AI goes on last, once the posts, the trigger and, for the giant and the butcher, the
        // switched-off obstacle are in place. Callers use myStats straight after this returns, so
        // it must be set by then, before any frame has run.
        Stats& s = fighter(name, "TeamA", at);
        s.number = post(at, name + "Post");
        s.view = post(at + Vector3{0, 0, 10}, name + "View");
        s.probability = 0;
        auto* trigger = s.gameObject()->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 12;
        if constexpr (std::is_same_v<AI, GiantAI> || std::is_same_v<AI, butcherAI>)
            s.gameObject()->AddComponent<NavMeshObstacle>()->setEnabled(false);
        auto* ai = s.gameObject()->AddComponent<AI>();
        ai->slash = clip("slash");
        // The nocked arrow is a plain object under the bow, hidden until the archer nocks. It
        // carries no Arrow component, so arrowsFlying() does not count it.
        if constexpr (std::is_same_v<AI, bowAI>) {
            GameObject* bow = t.create(name + "Bow", s.transform());
            bow->transform()->localPosition = {0, 1.3f, 0.3f};
            bow->AddComponent<Animator>();
            GameObject* nocked = t.create(name + "Nocked", bow->transform());
            nocked->SetActive(false);
            ai->bow = bow->transform();
            ai->arrowBow = nocked;
            ai->arrows = t.engine().assets().get<Template>("Arrow");
        }
        return *ai;
    }
    // A hit box on the owner's limb, one unit ahead of it.
    template <class Box, class AI>
    Box& box(AI& owner, const std::string& name, Vector3 local = {0, 1, 1}) {
        // With the default offset the unit cube covers heights 0.5 to 1.5 and 0.5 to 1.5 ahead of
        // the owner, so a dummy at z = 1 stands inside it.
        GameObject* go = t.create(name, owner.transform());
        go->transform()->localPosition = local;
        auto* c = go->AddComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = {1, 1, 1};
        auto* b = go->AddComponent<Box>();
        b->character = &owner;
        b->stats = owner.myStats;
        return *b;
    }
    // A foe that outlives a long test: 100000 health and no AI of its own. It stays where the test
    // puts it, so distances change only when the fighter or the test moves.
    Stats& dummy(const std::string& name, Vector3 at) {
        Stats& s = fighter(name, "TeamB", at);
        s.heal = 100000;
        s.probability = 0;
        s.Spin3 = s.transform();
        return s;
    }
    static Stats& stats(FighterAI& ai) { return *ai.myStats; }
    double stepUntil(const std::function<bool()>& done, double limit = 20) {
        // The limit is in game time. The condition is tested before each step and once more at the
        // end, so it must have no side effects. On a timeout the result is -1, which is why
        // callers assert a value above 0.
        const double start = Time::time;
        while (Time::time - start < limit && !done()) t.step();
        return done() ? Time::time : -1;
    }
    int arrowsFlying() {
        int n = 0;
        for (auto& go : t.engine().objects())
            if (go->GetComponent<Arrow>()) ++n;
        return n;
    }
};

// ---- the archer ----

TEST_F(FighterKindsTest, ArcherShootsBeyondTwoAndStrikesWithTheBowWithin) {
    // The border belongs to the strike: at exactly 2.0 the archer uses the bow as a club, at 2.01
    // it shoots.
    const struct {
        float distance;
        bool shot;
    } cases[] = {{1.5f, false}, {2.0f, false}, {2.01f, true}, {6, true}};
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // Each pair stands 100 further along x, far outside the trigger radius of 12 of any other
        // archer.
        x += 100;
        bowAI& ai = kind<bowAI>("Archer", {x, 0, 0});
        Stats& foe = dummy("Foe", {x, 0, c.distance});
        powers(stats(ai)).doble = true;
        const float life = foe.heal;
        // Either outcome ends the wait: an arrow that has left the bow, or health lost to a
        // strike. Which one it was is checked next.
        ASSERT_GT(stepUntil([&] { return ai.ArrowStats || foe.heal < life; }), 0);
        EXPECT_EQ(bool(ai.ArrowStats), c.shot);
        Animator& body = *ai.animator;
        if (c.shot) {
            Arrow& a = *ai.ArrowStats;
            EXPECT_EQ(a.target.get(), foe.transform());
            EXPECT_EQ(a.origin.get(), ai.transform());
            EXPECT_TRUE(a.archer);
            // The doubling is already in the arrow's damage, so it must not travel in the list of
            // powers as well.
            EXPECT_THAT(a.powers, ::testing::ElementsAre());
            EXPECT_FLOAT_EQ(a.damage, 2 * stats(ai).damage);  // the power paid for the shot
            EXPECT_FLOAT_EQ(ai.damage, a.damage);
            EXPECT_FALSE(ai.arrowBow->activeSelf());
            EXPECT_FALSE(ai.animatorBow->GetBool("Attack"));
            EXPECT_TRUE(body.GetBool("Idle"));
            EXPECT_EQ(foe.heal, life);  // still in flight
            stepUntil([&] { return foe.heal < life; }, 3);
            EXPECT_LT(foe.heal, life);
        } else {
            EXPECT_EQ(arrowsFlying(), 0);
            EXPECT_FALSE(body.GetBool("Attack2"));
            EXPECT_TRUE(body.GetBool("Idle"));
        }
        // The step after the two Destroy calls clears the pair away before the next case builds
        // its own.
        Destroy(ai.gameObject());
        Destroy(foe.gameObject());
        t.step();
    }
}

TEST_F(FighterKindsTest, ArcherNocksDrawsAndLoosesOnItsTimeline) {
    // At 100 frames a second the delays of 0.2 s and 0.4 s are 20 and 40 whole frames, so the
    // times can be compared to within 1e-6.
    Application::targetFrameRate = 100;
    bowAI& ai = kind<bowAI>("Archer");
    dummy("Foe", {0, 0, 5});
    t.step();
    // Set after the first step, in which start-up runs, so that the archer does not wait out a
    // cool-down before nocking.
    ai.cooldown = 0;
    ASSERT_GT(stepUntil([&] { return ai.arrowBow->activeSelf(); }), 0);
    const double nocked = Time::time;
    EXPECT_TRUE(ai.animator->GetBool("Attack1"));
    EXPECT_FALSE(ai.animatorBow->GetBool("Attack"));
    stepUntil([&] { return ai.animatorBow->GetBool("Attack"); });
    EXPECT_NEAR(Time::time - nocked, 0.2, 1e-6);
    // Drawing is silent; the one slash sound belongs to the loosing, 0.4 s after the nocking.
    EXPECT_THAT(sounds(), ::testing::IsEmpty());
    stepUntil([&] { return bool(ai.ArrowStats); });
    EXPECT_NEAR(Time::time - nocked, 0.4, 1e-6);
    EXPECT_THAT(sounds(), ::testing::ElementsAre("slash x1"));
}

TEST_F(FighterKindsTest, ArcherStartsWithinEightAndKeepsShootingUpToTenAndAHalf) {
    // Starting and stopping an attack use different distances: it begins at 8 and is given up
    // beyond 10.5. A foe hovering around 8 therefore does not flip the archer between walking and
    // shooting.
    bowAI& ai = kind<bowAI>("Archer");
    Stats& foe = dummy("Foe", {0, 0, 9});
    ASSERT_GT(stepUntil([&] { return stats(ai).state == Stats::State::Attack; }), 0);
    // It walked up to 8 before it started.
    EXPECT_NEAR(Vector3::Distance(ai.transform()->position(), foe.transform()->position()), 8, 0.1f);
    ASSERT_GT(stepUntil([&] { return bool(ai.ArrowStats); }), 0);
    EXPECT_FLOAT_EQ(ai.agent->speed, 0);
    EXPECT_FLOAT_EQ(ai.agent->stoppingDistance, 10);

    // Backing off to 9, then to 10.4: it stands and shoots on.
    for (float gap : {9.0f, 10.4f}) {
        SCOPED_TRACE(gap);
        const Vector3 at = ai.transform()->position();
        foe.transform()->setPosition(at + Vector3{0, 0, gap});
        // Holding on to the last arrow makes the wait end on a new shot, not on the one already
        // fired. The archer must not have moved by then.
        Ref<Arrow> last = ai.ArrowStats;
        ASSERT_GT(stepUntil([&] { return ai.ArrowStats.get() != last.get(); }, 6), 0);
        EXPECT_EQ(stats(ai).state, Stats::State::Attack);
        EXPECT_NEAR(Vector3::Distance(ai.transform()->position(), at), 0, 1e-4f);
    }
    // Beyond 10.5: the chase again, until within 8.
    foe.transform()->setPosition(ai.transform()->position() + Vector3{0, 0, 10.7f});
    ASSERT_GT(stepUntil([&] { return stats(ai).state == Stats::State::Combat; }, 6), 0);
    // A moment for the chase to put its own speed and stopping distance back on the agent, in
    // place of the 0 and 10 of the attack.
    t.run(0.15);
    EXPECT_FLOAT_EQ(ai.agent->speed, 2.4f);
    EXPECT_FLOAT_EQ(ai.agent->stoppingDistance, 8);
    ASSERT_GT(stepUntil([&] { return stats(ai).state == Stats::State::Attack; }), 0);
    EXPECT_NEAR(Vector3::Distance(ai.transform()->position(), foe.transform()->position()), 8, 0.1f);
}

TEST_F(FighterKindsTest, CoolDownAfterAShotIsNeverZeroAfterAStrikeItCanBe) {
    const struct {
        float distance;
        std::set<float> seen;
    } cases[] = {{5, {1, 2}}, {1.5f, {0, 1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // The pairs of both cases stay in the scene, so they are set apart: x = 500 for the shot
        // and x = 150 for the strike.
        bowAI& ai = kind<bowAI>("Archer" + std::to_string(c.distance), {c.distance * 100, 0, 0});
        Stats& foe = dummy("Foe" + std::to_string(c.distance), {c.distance * 100, 0, c.distance});
        // Once it has shot or struck, every cool-down it waits is one drawn after a shot or a strike.
        const float life = foe.heal;
        std::set<float> seen;
        // 7200 frames, two minutes at 60 a second, give enough draws for every possible cool-down
        // to turn up. The sets are compared whole, so a missing value fails just as an unexpected
        // one does.
        for (int frame = 0; frame < 60 * 120; ++frame) {
            t.step();
            if (ai.ArrowStats || foe.heal < life) seen.insert(ai.cooldown);
        }
        EXPECT_EQ(seen, c.seen);
    }
}

// ---- the hit boxes ----

TEST_F(FighterKindsTest, AFoeInTheGiantsWeaponAndFootBoxesTakesOneBlowAWindow) {
    GiantAI& giant = kind<GiantAI>("Giant");
    box<WeaponGiant>(giant, "Weapon");
    box<WeapFoot>(giant, "Foot", {0, 0.3f, 1});
    // The foe at z = 1 is inside both boxes at once. The twin stands far from them and takes the
    // same blow by a direct call, which gives the expected loss without repeating the damage
    // formula here.
    Stats& foe = dummy("Foe", {0, 0, 1});
    Stats& twin = dummy("Twin", {50, 0, 50});
    t.step(3);
    const float life = foe.heal;
    t.step(10);
    EXPECT_EQ(foe.heal, life);  // no window open yet

    giant.weaponOn();
    giant.footOn();
    t.step(20);
    // A plain window: 0.6 x damage, as a blow without powers.
    twin.takeDamage(stats(giant).damage * 0.6f, 2 * 0.6f, 0, giant.transform(), {});
    EXPECT_FLOAT_EQ(life - foe.heal, 100000 - twin.heal);
    EXPECT_LT(foe.heal, life);
    // Both boxes share the giant's list of those already hit, so the second box to touch the foe
    // finds it there and deals nothing.
    EXPECT_EQ(giant.hits.size(), 1u);

    // One call closes the weapon's and the foot's windows and empties the list. Without the
    // emptying, the footOn() below could not strike the same foe again.
    giant.weaponOff();
    EXPECT_TRUE(giant.hits.empty());
    EXPECT_FALSE(giant.attackW || giant.attackK || giant.powerW);
    const float once = foe.heal;
    t.step(20);
    EXPECT_EQ(foe.heal, once);
    giant.footOn();  // a new window: a new blow
    t.step(3);
    EXPECT_LT(foe.heal, once);
}

TEST_F(FighterKindsTest, WindowsAndWhoTheBoxesStrike) {
    butcherAI& butcher = kind<butcherAI>("Butcher");
    box<WeaponButcher>(butcher, "Cleaver");
    Stats& foe = dummy("Foe", {0, 0, 1});
    t.step(3);
    float life = foe.heal;
    // Each case changes one condition, opens the window with the foe already inside the box, and
    // then puts the condition back for the next one.
    const struct {
        const char* name;
        std::function<void()> arrange, undo;
        bool strikes;
    } cases[] = {
        {"the window open", [] {}, [] {}, true},
        {"the AI switched off: the events do nothing", [&] { butcher.setEnabled(false); },
         [&] { butcher.setEnabled(true); }, false},
        {"a dead owner", [&] { stats(butcher).heal = 0; }, [&] { stats(butcher).heal = 100; }, false},
        {"a body of its own side", [&] { foe.gameObject()->tag = "TeamA"; }, [&] { foe.gameObject()->tag = "TeamB"; },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        butcher.weaponOn();
        t.step(5);
        EXPECT_EQ(foe.heal < life, c.strikes);
        butcher.weaponOff();
        c.undo();
        // Called again after the undo because a switched-off AI ignores the first call. Every case
        // thus ends with the window closed.
        butcher.weaponOff();
        // The first case costs the foe health, so the mark to compare with is taken anew each
        // time.
        life = foe.heal;
    }
}

TEST_F(FighterKindsTest, APowerWindowPaysThePowersForEachFoeAPlainOneNever) {
    GiantAI& giant = kind<GiantAI>("Giant");
    box<WeaponGiant>(giant, "Weapon");
    Stats& a = dummy("A", {0, 0, 1});
    Stats& b = dummy("B", {30, 0, 30});
    powers(stats(giant)).doble = true;
    t.step(3);
    Stats& s = stats(giant);
    // Without regeneration, energy changes only when a power is paid for. From a start of E it
    // reads E after the plain window, E - 1 after the first foe, E - 2 after the second, and stays
    // there.
    s.regEnergy = 0;
    const float energy = s.energy;

    giant.weaponOn();
    t.step(10);
    giant.weaponOff();
    EXPECT_EQ(s.energy, energy);
    t.run(1.2);  // a blow that lands leaves no powers for 1 s

    giant.weaponOnP();
    t.step(5);
    EXPECT_EQ(s.energy, energy - 1);
    t.run(1.2);  // the power is ready again; the second foe steps in
    // The second foe enters while the same window is open. It pays for its own blow, while the
    // first, already in the hit list, is not struck or charged again.
    b.transform()->setPosition({0.2f, 0, 1});
    t.step(5);
    EXPECT_EQ(s.energy, energy - 2);
    EXPECT_EQ(giant.hits.size(), 2u);
    t.run(1.2);
    EXPECT_EQ(s.energy, energy - 2);
    giant.weaponOff();
    EXPECT_FALSE(giant.powerW);
    (void)a;
}

// ---- the giant's swing ----

TEST_F(FighterKindsTest, AGiantStandsAsAnObstacleWhileSwingingAndChasesAgain) {
    GiantAI& giant = kind<GiantAI>("Giant");
    Stats& foe = dummy("Foe", {0, 0, 1.8f});
    ASSERT_GT(stepUntil([&] { return stats(giant).state == Stats::State::Attack; }), 0);
    // Agent and obstacle take turns: while the giant swings the agent is off and the obstacle on,
    // and the chase swaps them back. Both on together would have the agent steering around its own
    // obstacle.
    EXPECT_FALSE(giant.agent->enabled());
    EXPECT_TRUE(giant.agent->isStopped);
    EXPECT_TRUE(giant.obsacle->enabled());
    // It steps out of reach during the cool-down.
    giant.cooldown = 1;
    foe.transform()->setPosition({0, 0, 5});
    ASSERT_GT(stepUntil([&] { return stats(giant).state == Stats::State::Combat; }, 5), 0);
    EXPECT_FALSE(giant.obsacle->enabled());
    EXPECT_TRUE(giant.agent->enabled());
    EXPECT_FALSE(giant.agent->isStopped);
    ASSERT_GT(stepUntil([&] { return stats(giant).state == Stats::State::Attack; }), 0);
    EXPECT_NEAR(Vector3::Distance(giant.transform()->position(), foe.transform()->position()), 2, 0.1f);
    // A giant dying mid-swing stays where it fell, an obstacle.
    stats(giant).heal = 0;
    // Four seconds leave time for anything still running from the swing to end; none of it may
    // swap the agent back in on a dead giant.
    t.run(4);
    EXPECT_TRUE(giant.obsacle->enabled());
    EXPECT_FALSE(giant.agent->enabled());
}

}  // namespace
