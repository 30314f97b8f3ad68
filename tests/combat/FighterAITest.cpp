// The melee fighters' state machine: the search, the registration of foes, the chase, the timed combos of
// each member, the walk back to the post, and the owners steering a fighter through its Stats.
#include <functional>
#include <map>

#include "CombatFixture.h"
#include "combat/Battle.h"
#include "combat/Blood.h"
#include "combat/FighterAI.h"

using namespace zd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zd::testing::CombatTest;

namespace {

class FighterAITest : public CombatTest {
public:
    explicit FighterAITest(bool battle = true) : CombatTest(1, battle) {}
    // A melee fighter of the foes' side standing at its post, facing +z, with a detection trigger.
    template <class AI = oneHandAI>
    AI& melee(const std::string& name, Vector3 at = {}, const std::string& tag = "TeamA", float sight = 5) {
        Stats& s = fighter(name, tag, at);
        s.number = post(at, name + "Post");
        s.view = post(at + Vector3{0, 0, 10}, name + "View");
        auto* trigger = s.gameObject()->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = sight;
        auto* ai = s.gameObject()->AddComponent<AI>();
        ai->slash = clip("slash");
        ai->volume = 5;
        return *ai;
    }
    // A foe that only takes blows.
    Stats& dummy(const std::string& name, Vector3 at, const std::string& tag = "TeamB") {
        Stats& s = fighter(name, tag, at);
        s.heal = 100000;
        s.probability = 0;
        return s;
    }
    static Stats& stats(FighterAI& ai) { return *ai.myStats; }
    static int seedDrawing(int combo) {
        for (std::uint64_t seed = 1;; ++seed) {
            RandomSource probe(seed);
            if (probe.range(1, 2) == combo) return int(seed);
        }
    }
    // Steps until the predicate holds; the time it took, or -1.
    double stepUntil(const std::function<bool()>& done, double limit = 10) {
        const double start = Time::time;
        while (Time::time - start < limit) {
            if (done()) return Time::time;
            t.step();
        }
        return done() ? Time::time : -1;
    }
    static std::vector<Transform*> listed(const AdministratorRansak::TeamList& list) {
        std::vector<Transform*> out;
        for (const Ref<Transform>& t : list) out.push_back(t.get());
        return out;
    }
    std::vector<Blood*> bloods() {
        std::vector<Blood*> out;
        for (auto& go : t.engine().objects())
            if (auto* b = go->GetComponent<Blood>()) out.push_back(b);
        return out;
    }
};

// ---- content ----

TEST_F(FighterAITest, ATemplateBuildsAFighterByTheGamesNames) {
    GameObject* go =
        Instantiate(*t.engine().assets().get<Template>("Knight"), Vector3{2, 0, 3}, Quaternion::identity());
    // Its owner gives it a post before it starts.
    go->GetComponent<Stats>()->number = post({2, 0, 3});
    t.step();
    auto* ai = go->GetComponent<shildAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->style().stopDistance, 1.5f);
    EXPECT_EQ(ai->style().heroStopDistance, 2.0f);
    EXPECT_EQ(ai->slash->name, "Swing");
    Stats& s = stats(*ai);
    EXPECT_EQ(s.rank, Stats::Rank::captain);
    EXPECT_EQ(s.Commander, Stats::Command::free);
    EXPECT_FLOAT_EQ(s.healMax, 120);
    EXPECT_EQ(s.lifeBar->gameObject()->name, "Bar");
    EXPECT_THAT(powers(s).powers, ElementsAre("lethal"));
    EXPECT_EQ(s.state, Stats::State::Idle);
}

// ---- the search ----

TEST_F(FighterAITest, SearchTakesTheNearestFoeInsideBothCirclesOfFifteen) {
    struct Case {
        const char* name;
        std::vector<Vector3> foes;  // in list order; the fighter stands at (0, 0, 0), its post at `post`
        Vector3 post;
        int chosen;  // index of the target, -1 for none
    };
    const Case cases[] = {
        {"just inside", {{14.9f, 0, 0}}, {0, 0, 0}, 0},
        {"exactly 15 from the fighter", {{15, 0, 0}}, {0, 0, 0}, -1},
        {"exactly 15 from the post", {{5, 0, 0}}, {-10, 0, 0}, 0},
        {"beyond 15 from the post", {{5, 0, 0}}, {-10.5f, 0, 0}, -1},
        {"near but off the leash, far and on it", {{-5.5f, 0, 0}, {9, 0, 0}}, {10, 0, 0}, 1},
        {"a tie keeps the earlier entry", {{0, 0, 6}, {6, 0, 0}, {-6, 0, 0}}, {0, 0, 0}, 0},
        {"a nearer later entry wins", {{0, 0, 6}, {3, 0, 0}, {0, 0, 3}}, {0, 0, 0}, 1},
        {"nobody", {}, {0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oneHandAI& ai = melee("Knight");
        std::vector<Stats*> foes;
        for (std::size_t i = 0; i < c.foes.size(); ++i)
            foes.push_back(&dummy("Foe" + std::to_string(i), {100, 0, 100}));
        t.step();
        stats(ai).number->setPosition(c.post);
        for (std::size_t i = 0; i < foes.size(); ++i) {
            foes[i]->transform()->setPosition(c.foes[i]);
            AdministratorRansak::TeamB.push_back(foes[i]->transform());
        }
        ai.searchEnemy();
        EXPECT_EQ(stats(ai).foes, &AdministratorRansak::TeamB);
        if (c.chosen < 0) {
            EXPECT_EQ(stats(ai).target.get(), nullptr);
            EXPECT_EQ(stats(ai).state, Stats::State::Idle);
        } else {
            EXPECT_EQ(stats(ai).target.get(), foes[std::size_t(c.chosen)]->transform());
            EXPECT_EQ(stats(ai).state, Stats::State::Combat);
        }
        Destroy(ai.gameObject());
        for (Stats* f : foes) Destroy(f->gameObject());
        AdministratorRansak::TeamB.clear();
        t.step();
    }
}

TEST_F(FighterAITest, SearchSkipsFoesThatAreGoneAndMarksADeadSearcher) {
    oneHandAI& ai = melee("Knight");
    Stats& gone = dummy("Gone", {1, 0, 0});
    Stats& foe = dummy("Foe", {4, 0, 0});
    t.step();
    AdministratorRansak::TeamB = {gone.transform(), foe.transform()};
    Destroy(gone.gameObject());
    t.step();
    ai.searchEnemy();
    EXPECT_EQ(stats(ai).target.get(), foe.transform());

    stats(ai).heal = 0;
    ai.searchEnemy();
    EXPECT_EQ(stats(ai).state, Stats::State::Death);
    EXPECT_EQ(stats(ai).target.get(), ai.transform());
}

// ---- registration of foes ----

TEST_F(FighterAITest, FoesEnteringTheTriggerAreRegisteredAndTheFirstBecomesTheTarget) {
    oneHandAI& ai = melee("Knight", {0, 0, 0}, "TeamA", 5);
    Stats& first = dummy("First", {30, 0, 0});
    Stats& second = dummy("Second", {-30, 0, 0});
    Stats& friendly = dummy("Friend", {0, 0, 30}, "TeamA");
    t.step(3);
    friendly.transform()->setPosition({0, 0, 3});
    t.step(3);
    EXPECT_THAT(listed(AdministratorRansak::TeamB), IsEmpty());
    EXPECT_EQ(stats(ai).target.get(), nullptr);

    first.transform()->setPosition({4, 0, 0});
    t.step(3);
    EXPECT_THAT(listed(AdministratorRansak::TeamB), ElementsAre(first.transform()));
    EXPECT_EQ(stats(ai).target.get(), first.transform());
    EXPECT_EQ(stats(ai).state, Stats::State::Combat);
    // A fighter that has a target keeps it; the newcomer is still entered in its side's list.
    second.transform()->setPosition({-4, 0, 0});
    t.step(3);
    EXPECT_THAT(listed(AdministratorRansak::TeamB), ElementsAre(first.transform(), second.transform()));
    EXPECT_EQ(stats(ai).target.get(), first.transform());
}

// ---- the combos ----

// Hits after a combo starts (seconds) and their height factors, from the members' timelines.
struct ComboCase {
    const char* member;
    std::function<FighterAI&(FighterAITest&)> make;
    int combo;
    std::vector<double> hits;
    std::vector<float> factors;
};

class Combos : public FighterAITest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(Combos, FirstHitsComeAfterTheCoolDownAndTheWindUp) {
    const ComboCase& c = GetParam();
    Application::targetFrameRate = 100;  // every time of the timelines falls on a frame
    FighterAI& ai = c.make(*this);
    Stats& foe = dummy("Foe", {0, 0, 40});
    t.step();
    const float startCooldown = ai.cooldown;
    EXPECT_TRUE(startCooldown == 0 || startCooldown == 1);
    t.run(0.37);
    foe.transform()->setPosition({0, 0, 1});
    const double entered = stepUntil([&] { return stats(ai).target.get() == foe.transform(); });
    const double attacking = stepUntil([&] { return stats(ai).state == Stats::State::Attack; });
    // The invoked combat runs 0.1 s after the entry, or the fighter's own idle tick runs it sooner.
    EXPECT_LE(attacking - entered, 0.1 + 1e-6);
    services().random.reseed(std::uint64_t(seedDrawing(c.combo)));

    // A cool-down of 0 s still waits for the next frame.
    const double coolDown = startCooldown > 0 ? startCooldown : 0.01;
    std::vector<double> hitTimes;
    std::vector<float> heights;
    float last = foe.heal;
    while (Time::time < attacking + coolDown + 3) {
        t.step();
        if (foe.heal != last) {
            hitTimes.push_back(Time::time - attacking - coolDown);
            last = foe.heal;
            for (Blood* b : bloods())
                if (b->gameObject()->name == "Blood") {
                    heights.push_back(b->transform()->position().y);
                    b->gameObject()->name = "Seen";
                }
        }
    }
    ASSERT_GE(hitTimes.size(), c.hits.size());
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(hitTimes[i], c.hits[i], 1e-6);
        EXPECT_NEAR(heights[i], 2 * c.factors[i], 1e-5);  // the fighter's height is 2
    }
}

template <class AI>
std::function<FighterAI&(FighterAITest&)> maker() {
    return [](FighterAITest& test) -> FighterAI& { return test.template melee<AI>("Fighter"); };
}

INSTANTIATE_TEST_SUITE_P(Members, Combos,
                         ::testing::Values(ComboCase{"oneHand1", maker<oneHandAI>(), 1, {0.63}, {0.6f}},
                                           ComboCase{"oneHand2", maker<oneHandAI>(), 2, {0.84, 1.39}, {0.6f, 0.56f}},
                                           ComboCase{"twoHands1", maker<twoHandsAI>(), 1, {0.58}, {0.6f}},
                                           ComboCase{"twoHands2", maker<twoHandsAI>(), 2, {0.68}, {0.5f}},
                                           ComboCase{"shild1", maker<shildAI>(), 1, {0.52}, {0.6f}},
                                           ComboCase{"shild2", maker<shildAI>(), 2, {0.66}, {0.65f}},
                                           ComboCase{"heavyWaepon1", maker<heavyWaeponAI>(), 1, {0.63}, {0.6f}},
                                           ComboCase{"heavyWaepon2", maker<heavyWaeponAI>(), 2, {0.75}, {0.7f}}),
                         [](const ::testing::TestParamInfo<ComboCase>& p) { return std::string(p.param.member); });

TEST_F(FighterAITest, CoolDownsAreWholeSecondsDrawnFromTheirRanges) {
    // Start: 5..15 -> 0 or 1 s; after a combo: 5..25 -> 0, 1 or 2 s.
    std::map<float, int> first;
    for (int i = 0; i < 200; ++i) {
        oneHandAI& ai = melee("Knight" + std::to_string(i), {float(i) * 40, 0, 0});
        t.step();
        first[ai.cooldown]++;
        Destroy(ai.gameObject());
    }
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[0] / 200.0, 5 / 11.0, 0.1);
    EXPECT_NEAR(first[1] / 200.0, 6 / 11.0, 0.1);
}

TEST_F(FighterAITest, EachMemberSwingsWithItsSoundAtItsVolume) {
    oneHandAI& ai = melee("Knight");
    dummy("Foe", {0, 0, 1});
    t.run(3);
    int slashes = 0;
    for (const AudioEvent& e : AudioRecord::get().events())
        if (e.clip == "slash") {
            ++slashes;
            EXPECT_FLOAT_EQ(e.volumeScale, 5);
            EXPECT_EQ(e.object, "Knight");
        }
    EXPECT_GE(slashes, 1);
    AudioRecord::get().clear();
    AdministratorRansak::sound = false;
    t.run(5);
    for (const AudioEvent& e : AudioRecord::get().events()) EXPECT_NE(e.clip, "slash");
    EXPECT_EQ(stats(ai).state, Stats::State::Attack);
}

// ---- reach and the leash ----

TEST_F(FighterAITest, StopDistancesAgainstTheHeroAndEveryoneElse) {
    const struct {
        const char* name;
        std::function<FighterAI&(FighterAITest&)> make;
        float stop, heroStop;
    } cases[] = {
        {"oneHand", maker<oneHandAI>(), 1.4f, 1.8f},
        {"twoHands", maker<twoHandsAI>(), 1.5f, 1.8f},
        {"shild", maker<shildAI>(), 1.5f, 2.0f},
        {"heavyWaepon", maker<heavyWaeponAI>(), 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FighterAI& ai = c.make(*this);
        Stats& foe = dummy("Foe", {0, 0, 8});
        Stats& hero = dummy("Hero", {0, 0, -8});
        t.step();
        stats(ai).target = foe.transform();
        stats(ai).state = Stats::State::Combat;
        ai.combat();
        EXPECT_FLOAT_EQ(ai.agent->speed, 2.4f);
        EXPECT_FLOAT_EQ(ai.agent->stoppingDistance, c.stop);
        admin->PlayerB = hero.gameObject();
        stats(ai).target = hero.transform();
        stats(ai).state = Stats::State::Combat;
        ai.combat();
        EXPECT_FLOAT_EQ(ai.agent->stoppingDistance, c.heroStop);
        // The chase stops at the stopping distance and the combo starts there.
        t.run(5);
        EXPECT_EQ(stats(ai).state, Stats::State::Attack);
        EXPECT_NEAR(Vector3::Distance(ai.transform()->position(), hero.transform()->position()), c.heroStop, 0.05f);
        admin->PlayerB = nullptr;
        for (GameObject* go : {ai.gameObject(), foe.gameObject(), hero.gameObject()}) Destroy(go);
        t.step();
    }
}

TEST_F(FighterAITest, ATargetThatStepsBackDuringTheCoolDownIsChasedAgain) {
    oneHandAI& ai = melee("Knight");
    Stats& foe = dummy("Foe", {0, 0, 1});
    t.step();
    ai.cooldown = 1;
    stepUntil([&] { return stats(ai).state == Stats::State::Attack; });
    foe.transform()->setPosition({0, 0, 2});  // beyond 1.4 + 0.5
    stepUntil([&] { return stats(ai).state != Stats::State::Attack; }, 2);
    EXPECT_EQ(stats(ai).state, Stats::State::Combat);
    stepUntil([&] { return stats(ai).state == Stats::State::Attack; }, 2);
    EXPECT_LE(Vector3::Distance(ai.transform()->position(), foe.transform()->position()), 1.4f + 1e-4f);
}

TEST_F(FighterAITest, ATargetThatStepsBackDuringTheWindUpIsStillHit) {
    oneHandAI& ai = melee("Knight");
    Stats& foe = dummy("Foe", {0, 0, 1});
    t.step();
    stepUntil([&] { return ai.animator->GetBool("Attack1") || ai.animator->GetBool("Attack2"); });
    const float before = foe.heal;
    foe.transform()->setPosition({0, 0, 6});
    t.run(0.9);
    EXPECT_LT(foe.heal, before);
}

TEST_F(FighterAITest, AFoeBeyondTheLeashIsNeverStruck) {
    oneHandAI& ai = melee("Knight");
    Stats& foe = dummy("Far", {0, 0, 16});
    t.step();
    // Told to fight it, the fighter searches instead and, finding nobody within its leash, goes back to idle.
    stats(ai).target = foe.transform();
    stats(ai).state = Stats::State::Combat;
    AdministratorRansak::TeamB = {foe.transform()};
    t.run(3);
    EXPECT_EQ(stats(ai).target.get(), nullptr);
    EXPECT_EQ(stats(ai).state, Stats::State::Idle);
    EXPECT_FLOAT_EQ(foe.heal, 100000);
    // A foe that stands next to the fighter while its post is far away is dropped at the combo choice.
    stats(ai).number->setPosition({0, 0, -20});
    foe.transform()->setPosition({0, 0, 1});
    stats(ai).target = foe.transform();
    stats(ai).state = Stats::State::Attack;
    ai.attack();
    t.run(2.5);
    EXPECT_FLOAT_EQ(foe.heal, 100000);
    EXPECT_NE(stats(ai).target.get(), foe.transform());
}

// ---- deaths during a combo ----

TEST_F(FighterAITest, AFoeDyingMidComboIsLeftForTheNextFoe) {
    oneHandAI& ai = melee("Knight");
    Stats& first = dummy("First", {0, 0, 1});
    first.heal = 1000;
    Stats& second = dummy("Second", {0, 0, 8});  // outside the trigger, listed by another fighter
    Stats& other = fighter("Other", "TeamA", {3, 0, 1});
    t.step();
    AdministratorRansak::TeamB = {first.transform(), second.transform()};
    stepUntil([&] { return ai.animator->GetBool("Attack1") || ai.animator->GetBool("Attack2"); });
    // Someone else kills the target during the wind-up; the pending hit lands on the dead and does nothing.
    first.takeDamage(5000, 1, 0, other.transform(), {});
    ASSERT_EQ(first.state, Stats::State::Death);
    const float dead = first.heal;
    const double died = Time::time;
    stepUntil([&] { return stats(ai).target.get() == second.transform(); }, 5);
    EXPECT_FLOAT_EQ(first.heal, dead);
    EXPECT_LE(Time::time - died, 2.3 + 2 + 0.05);  // the rest of the combo and the next cool-down at most
    stepUntil([&] { return second.heal < 100000; }, 8);
    EXPECT_LT(second.heal, 100000);
}

TEST_F(FighterAITest, AFighterDyingMidSequenceDealsNoFurtherDamage) {
    oneHandAI& ai = melee("Knight");
    powers(stats(ai)).triple = true;
    Stats& foe = dummy("Foe", {0, 0, 1});
    Stats& killer = fighter("Killer", "TeamB", {1, 0, 0});
    t.step();
    stepUntil([&] { return ai.animator->GetBool("Attack1") || ai.animator->GetBool("Attack2"); });
    AudioRecord::get().clear();
    stats(ai).takeDamage(1000, 1, 0, killer.transform(), {});
    ASSERT_EQ(stats(ai).state, Stats::State::Death);
    const float energy = stats(ai).energy;
    t.run(3);
    EXPECT_FLOAT_EQ(foe.heal, 100000);
    // Its pending hit still called for the powers, which took their energy; no swing sounded.
    EXPECT_LT(stats(ai).energy, energy);
    for (const AudioEvent& e : AudioRecord::get().events()) EXPECT_NE(e.clip, "slash");
    EXPECT_EQ(stats(ai).state, Stats::State::Death);
    const Quaternion facing = ai.transform()->rotation();
    foe.transform()->setPosition({3, 0, 0});
    t.run(1);
    EXPECT_EQ(ai.transform()->rotation(), facing);  // the dead stop turning
}

// ---- the post ----

TEST_F(FighterAITest, DisplacedFighterWalksBackToItsPostAndFacesItsView) {
    oneHandAI& ai = melee("Knight");
    t.step();
    t.run(1);
    EXPECT_EQ(stats(ai).state, Stats::State::Idle);
    EXPECT_TRUE(ai.isInvoking(&FighterAI::idle));
    EXPECT_TRUE(ai.animator->GetBool("Idle"));

    stats(ai).number->setPosition({0, 0, 0.2f});
    stats(ai).view->setPosition({10, 0, 0.2f});
    const double moved = stepUntil([&] { return stats(ai).state == Stats::State::Follow; }, 1);
    EXPECT_TRUE(ai.animator->GetBool("Run"));
    EXPECT_FLOAT_EQ(ai.agent->speed, 4.2f);
    EXPECT_FLOAT_EQ(ai.agent->stoppingDistance, 0);
    // The walk begins 0.2 s later.
    const double walking = stepUntil([&] { return ai.agent->hasPath(); }, 1);
    EXPECT_NEAR(walking - moved, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(ai.agent->destination(), (Vector3{0, 0, 0.2f}));
    stepUntil([&] { return stats(ai).state == Stats::State::Idle; }, 2);
    EXPECT_NEAR(ai.transform()->position().z, 0.2f, 0.1f);
    t.run(3);
    EXPECT_NEAR(Vector3::Angle(ai.transform()->forward(), Vector3::right()), 0, 1);
}

TEST_F(FighterAITest, TurningTakesAFractionOfTheWayEachFrame) {
    oneHandAI& ai = melee("Knight");
    t.step();
    stats(ai).view->setPosition({10, 0, 0});
    t.step();
    // One frame turns 4 x the fixed step (8 %) of the 90 degrees.
    EXPECT_NEAR(Vector3::Angle(ai.transform()->forward(), Vector3::right()), 90 * 0.92f, 0.1f);
}

TEST_F(FighterAITest, AFaultOnTheWayBackEndsTheWalkQuietly) {
    oneHandAI& ai = melee("Knight");
    t.step();
    stats(ai).number->setPosition({0, 0, 5});
    stepUntil([&] { return stats(ai).state == Stats::State::Follow; }, 1);
    Destroy(stats(ai).number->gameObject());
    t.run(1);
    EXPECT_FALSE(ai.isInvoking(&FighterAI::follow));
    EXPECT_EQ(stats(ai).state, Stats::State::Follow);
}

// ---- owners steer through state, number, view and target ----

TEST_F(FighterAITest, OwnersSteerAFighterThroughItsStatsOnly) {
    oneHandAI& ai = melee("Knight");
    Stats& foe = dummy("Foe", {8, 0, 8});
    t.step();
    Stats& s = stats(ai);

    // A new post: the owner sets number and view, and Combat for an idle fighter; it searches, finds no one
    // and walks there.
    s.number = post({6, 0, 0}, "NewPost");
    s.view = post({6, 0, -10}, "NewView");
    s.state = Stats::State::Combat;
    stepUntil([&] { return s.state == Stats::State::Follow; }, 1);
    stepUntil([&] { return s.state == Stats::State::Idle; }, 5);
    EXPECT_NEAR(ai.transform()->position().x, 6, 0.1f);
    t.run(3);
    EXPECT_NEAR(Vector3::Angle(ai.transform()->forward(), Vector3::back()), 0, 1);

    // A target and Combat: it chases and strikes.
    s.target = foe.transform();
    s.state = Stats::State::Combat;
    stepUntil([&] { return foe.heal < 100000; }, 8);
    EXPECT_LT(foe.heal, 100000);

    // The target cleared from outside (as the raid controller clears its lists): the next combo choice
    // searches and, with nobody listed, idles.
    s.target = nullptr;
    AdministratorRansak::TeamB.clear();
    stepUntil([&] { return s.state == Stats::State::Idle; }, 5);
    EXPECT_EQ(s.state, Stats::State::Idle);

    // Put away: every loop ends.
    s.state = Stats::State::Void;
    t.run(1);
    EXPECT_FALSE(ai.isInvoking(&FighterAI::idle));
    EXPECT_FALSE(ai.isInvoking(&FighterAI::combat));
    EXPECT_FALSE(ai.isInvoking(&FighterAI::follow));
}

class BareScene : public FighterAITest {
protected:
    BareScene() : FighterAITest(false) {}
};

// The city's display fighters and the dungeon's creatures run the same machine where no battle is.
TEST_F(BareScene, FightersFindStrikeAndDieWithNothingToReportTo) {
    ASSERT_EQ(Battle::current(), nullptr);
    oneHandAI& strong = melee("Strong", {0, 0, 0}, "TeamA");
    oneHandAI& weak = melee("Weak", {0, 0, 2}, "TeamB");
    Stats& winner = stats(strong);
    Stats& loser = stats(weak);
    loser.heal = 30;
    loser.rank = Stats::Rank::player;  // even the hero's fall loses nothing here
    loser.Commander = Stats::Command::main;
    winner.heal = 1000;
    EXPECT_GT(stepUntil([&] { return loser.state == Stats::State::Death; }, 30), 0);
    EXPECT_LT(loser.heal, 30 * 1.f);
    EXPECT_EQ(winner.level, 1);  // its own level: there is no roster to take one from
    EXPECT_LT(winner.heal, winner.healMax + 1);
    t.run(11);
    EXPECT_THAT(sounds(), IsEmpty());  // a bare scene is silent
    EXPECT_THAT(AdministratorRansak::TeamA, IsEmpty());
}

}  // namespace
