// The hero from above: taps become move orders with a banner, the walk and the fights on the way, orders
// given during a fight, the banner's removal, the camera's pan, bounds and zoom, and the hero's combos.
#include <functional>

#include "CombatFixture.h"
#include "combat/Banner.h"
#include "combat/MainAI.h"
#include "combat/ModelSight.h"
#include "combat/MoveCamera.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Time.h"

using namespace zd;
using zd::testing::CombatTest;

namespace {

// The ground is put on this layer and MainAI's movement mask is built from it alone, so a tap is
// resolved against the ground.
constexpr int kGround = 8;
constexpr float kPixelsPerUnit = 54;  // a straight-down camera of size 10 over 1080 pixels

// Touches go in through Input; MoveCamera turns drags and pinches into pan and zoom, and MainAI
// turns taps into orders that plant a banner and move the hero's post. The hero's Stats carries
// the walk and the fight in `state` and `target`. Tests step the engine and watch those fields,
// `order`, the static `bannerOld` and the recorded sounds.
class StrategicViewTest : public CombatTest {
protected:
    explicit StrategicViewTest(std::uint64_t seed = 1) : CombatTest(seed) {
        GameObject* ground = t.create("Ground");
        ground->layer = kGround;
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};

        GameObject* camObject = t.create("CameraStr");
        camObject->tag = "MainCamera";
        camObject->transform()->setPosition({0, 26, 0});
        camObject->transform()->setRotation(Quaternion::Euler(90, 0, 0));
        camera = camObject->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10;
        mover = camObject->AddComponent<MoveCamera>();
        mover->xMin = mover->zMin = -100;
        mover->xMax = mover->zMax = 100;

        for (const char* n : {"plant", "voice0", "voice1"}) {
            auto clip = std::make_unique<AudioClip>();
            clip->name = n;
            clips.push_back(std::move(clip));
        }
        hero = &fighter("Hero", "TeamB");
        hero->heal = 100000;
        hero->number = t.create("HeroPost")->transform();
        hero->view = t.create("HeroView")->transform();
        hero->view->setPosition({0, 0, 10});
        // Foes on the way are noticed through this trigger, so how far a foe stands from the path
        // has to be read against its radius of 5.
        auto* trigger = hero->gameObject()->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 5;
        ai = hero->gameObject()->AddComponent<MainAI>();
        ai->movemetMask = LayerMask{LayerMask::of(kGround)};
        ai->banner = t.engine().assets().get<Template>("Banner");
        ai->slash = clip("slash");
        ai->putBanner = clip("plant");
        ai->voices = {clip("voice0"), clip("voice1")};
        ai->audioSourceVoices = hero->gameObject()->GetComponent<AudioSource>();
        admin->PlayerB = hero->gameObject();
        // The step runs the start-up, so the references above are in place before it; the two
        // switches for moving the camera and giving orders are turned on after it.
        t.step();
        AdministratorRansak::moveCamera = true;
        AdministratorRansak::moveCharacter = true;
    }

    // Valid only while the camera looks down from above the origin at size 10: the view is then 20
    // units high and 1080 / 20 = 54. The point (12, 0, 4) lands on pixel (1608, 756). After a pan
    // or a zoom the mapping is off.
    static Vector2 screenOf(Vector3 world) { return {960 + world.x * kPixelsPerUnit, 540 + world.z * kPixelsPerUnit}; }
    // A finger put down and lifted where the ground point is; the order comes the frame after the lift.
    void tap(Vector3 world) {
        Input::touchDown(0, screenOf(world));
        t.step();
        Input::touchUp(0);
        t.step(2);
    }
    void drag(Vector2 from, Vector2 by) {
        Input::touchDown(0, from);
        t.step();
        Input::touchMove(0, from + by);
        t.step();
        Input::touchUp(0);
        t.step(2);
    }
    // The large life keeps a foe standing through a fight and serves as a mark: a value below
    // 100000 means that it was struck.
    Stats& foe(const std::string& name, Vector3 at) {
        Stats& s = fighter(name, "TeamA", at);
        s.heal = 100000;
        s.probability = 0;
        AdministratorRansak::addEnemy(s.transform(), "TeamA");
        return s;
    }
    bool stepUntil(const std::function<bool()>& done, double limit = 10) { return t.runUntil(done, limit); }
    static float flat(Vector3 a, Vector3 b) { return Vector2{a.x - b.x, a.z - b.z}.magnitude(); }
    Vector3 heroAt() const { return hero->transform()->position(); }
    int sounds(const std::string& clip) const {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events()) n += e.clip == clip;
        return n;
    }

    Camera* camera = nullptr;
    MoveCamera* mover = nullptr;
    Stats* hero = nullptr;
    MainAI* ai = nullptr;
};

TEST_F(StrategicViewTest, ATapInPeacePlantsTheBannerAndTheHeroWalksThereOrStopsForAFoeOnTheWay) {
    tap({12, 0, 4});
    ASSERT_TRUE(MainAI::bannerOld);
    EXPECT_LT(flat(MainAI::bannerOld->transform()->position(), {12, 0, 4}), 0.01f);
    EXPECT_NEAR(MainAI::bannerOld->transform()->eulerAngles().y, 270, 0.01f);
    EXPECT_LT(flat(hero->number->position(), {12, 0, 4}), 0.01f);
    // An order given in peace leaves this flag off; it marks a walk that ignores foes.
    EXPECT_FALSE(ai->order);
    EXPECT_EQ(hero->state, Stats::State::Follow);
    ASSERT_TRUE(stepUntil([&] { return hero->state == Stats::State::Idle; }));
    EXPECT_LT(flat(heroAt(), {12, 0, 4}), 0.11f);

    // Back the other way, with a foe beside the path: he turns to fight it.
    Stats& knight = foe("Knight", {-6, 0, 7});
    tap({-12, 0, 4});
    ASSERT_TRUE(stepUntil([&] { return hero->target.get() == knight.transform(); }));
    EXPECT_EQ(hero->state, Stats::State::Combat);
    // The foe stands 3 off the path, so the trigger of 5 reaches its centre when the hero is 4
    // short of it, at x = -2. A hero who had not turned by x = -4 would have walked on past that
    // point.
    EXPECT_GT(heroAt().x, -4);
    ASSERT_TRUE(stepUntil([&] { return knight.heal < 100000; }));
}

TEST_F(StrategicViewTest, AnOrderDuringAFightIgnoresFoesUntilTheBannerThenTakesTheNearestWithinEight) {
    foe("First", {1.5f, 0, 0});
    ASSERT_TRUE(stepUntil([&] { return hero->state == Stats::State::Attack; }));
    Stats& passing = foe("Passing", {-7, 0, 2});
    Stats& near = foe("Near", {-14, 0, 5});
    foe("Farther", {-14, 0, -6});
    foe("Beyond", {-14, 0, 8.5f});
    tap({-14, 0, 0});
    EXPECT_TRUE(ai->order);
    EXPECT_EQ(hero->state, Stats::State::Follow);
    // The walk passes a foe within its trigger without taking it.
    ASSERT_TRUE(stepUntil([&] { return heroAt().x < -7; }));
    EXPECT_TRUE(ai->order);
    ASSERT_TRUE(stepUntil([&] { return !ai->order; }));
    EXPECT_EQ(passing.heal, 100000);
    EXPECT_LT(flat(heroAt(), {-14, 0, 0}), 0.11f);
    t.step(2);
    // Seen from the banner the candidates are 5, 6 and 8.5 away, so the one at 5 is taken.
    EXPECT_EQ(hero->target.get(), near.transform());
    EXPECT_EQ(hero->state, Stats::State::Combat);
}

TEST_F(StrategicViewTest, ADragThatMovesTheCameraGivesNoOrderAndATapThatDoesNotDoes) {
    const Vector3 post = hero->number->position();
    const Vector3 before = camera->transform()->position();
    drag(screenOf({6, 0, 0}), {30, 0});
    EXPECT_NE(camera->transform()->position(), before);
    EXPECT_FALSE(MainAI::bannerOld);
    EXPECT_EQ(hero->number->position(), post);
    EXPECT_TRUE(AdministratorRansak::moveCharacter);

    // Standing still, the same touch is an order.
    tap({3, 0, 3});
    EXPECT_TRUE(MainAI::bannerOld);
}

TEST_F(StrategicViewTest, APinchZoomsAndIsHeldBetweenFiveAndTen) {
    struct Case {
        float startSize;
        float spread;  // pixels each finger moves apart (negative: together)
        float size;
    };
    // The gap starts at 500 pixels, and a pixel of change is worth 0.006 of size: 50 more on each
    // side makes 600 and 8 - 0.6 = 7.4. A spread of 400 would give 6 - 4.8 = 1.2 and is held at 5.
    // At -400 the fingers cross and end 300 apart, so 9 + 1.2 = 10.2 is held at 10.
    for (const Case c : {Case{8, 50, 7.4f}, Case{8, -50, 8.6f}, Case{6, 400, 5}, Case{9, -400, 10}}) {
        SCOPED_TRACE(c.spread);
        camera->orthographicSize = c.startSize;
        Input::touchDown(0, {700, 540});
        t.step();
        Input::touchDown(1, {1200, 540});
        t.step();
        Input::touchMove(0, {700 - c.spread, 540});
        Input::touchMove(1, {1200 + c.spread, 540});
        t.step();
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
        EXPECT_FALSE(AdministratorRansak::moveCharacter);
        Input::touchUp(0);
        Input::touchUp(1);
        t.step(3);
        EXPECT_FALSE(MainAI::bannerOld);  // a pinch never gives an order
        EXPECT_TRUE(AdministratorRansak::moveCharacter);
    }

    // Two fingers landing in the same frame: the tap after them is still an order.
    Input::touchDown(0, {700, 540});
    Input::touchDown(1, {1200, 540});
    t.step();
    Input::touchMove(0, {650, 540});
    t.step();
    Input::touchUp(0);
    Input::touchUp(1);
    t.step(3);
    tap({4, 0, 4});
    EXPECT_TRUE(MainAI::bannerOld);
}

TEST_F(StrategicViewTest, APanMovesInTheCameraAxesAndStopsOnABoundAtHeight26) {
    Transform* cam = camera->transform();
    cam->setRotation(Quaternion::Euler(30, 0, 0));
    mover->xMin = -5;
    mover->xMax = 5;
    mover->zMin = -5;
    mover->zMax = 5;
    struct Case {
        Vector2 by;
        Vector3 at;  // the expected position; NaN where the axes decide
        bool bound;
    };
    const Vector3 start{0, 20, 0};
    for (const Case c : {Case{{10, 5}, {}, false}, Case{{400, 0}, {5, 26, 5}, true},
                         Case{{-400, 0}, {-5, 26, -5}, true}, Case{{0, 200}, {-5, 26, 3.4641016f}, true}}) {
        SCOPED_TRACE(c.by.x * 1000 + c.by.y);
        cam->setPosition(start);
        drag({960, 300}, c.by);
        const Vector3 p = cam->position();
        if (!c.bound) {
            const float s = 0.04f;
            // For (10, 5) the local move is (0.2 - 0.2, 0, 0.4 + 0.1) = (0, 0, 0.5). Tilted down
            // by 30 degrees it becomes (0, -0.25, 0.433), so a free pan changes the height too.
            const Vector3 expected =
                start + cam->TransformDirection({0.5f * s * c.by.x - s * c.by.y, 0, s * c.by.x + 0.5f * s * c.by.y});
            EXPECT_NEAR(p.x, expected.x, 1e-4f);
            EXPECT_NEAR(p.y, expected.y, 1e-4f);
            EXPECT_NEAR(p.z, expected.z, 1e-4f);
        } else {
            // In the last case the local move is (-8, 0, 4): x stops at -5, while z = 4 * cos 30 =
            // 3.464 is inside its bounds and kept. Meeting one bound is enough to set the height
            // to 26.
            EXPECT_NEAR(p.x, c.at.x, 1e-4f);
            EXPECT_NEAR(p.y, c.at.y, 1e-4f);
            EXPECT_NEAR(p.z, c.at.z, 1e-4f);
        }
    }
}

TEST_F(StrategicViewTest, TheBannerGoesOneSecondAfterTheHeroComesWithinFive) {
    struct Case {
        double heroArrives;  // seconds after planting
        double gone;         // the first check that finds him near, plus 1 s
    };
    const Template& banner = *t.engine().assets().get<Template>("Banner");
    // The times fit a check every 0.5 s from the planting: a hero who arrives at 0.7 s is seen at
    // 1.0 s and one who arrives at 1.2 s at 1.5 s, which gives 2.0 and 2.5 with the second added.
    for (const Case c : {Case{0, 1}, Case{0.7, 2}, Case{1.2, 2.5}}) {
        SCOPED_TRACE(c.heroArrives);
        hero->transform()->setPosition({0, 0, 0});
        GameObject* planted = Instantiate(banner, {20, 0, 0}, Quaternion::identity());
        Ref<GameObject> held = planted;
        const double t0 = Time::time;
        if (c.heroArrives > 0) t.run(c.heroArrives);
        // Left on, the agent could pull the hero away from the position set next.
        hero->agent->setEnabled(false);
        // This is 4 along x and 2 along z from the banner at x = 20, a distance of 4.47 and so
        // just within 5.
        hero->transform()->setPosition({16, 0, 2});
        t.run(c.gone - (Time::time - t0) - 0.05);
        EXPECT_TRUE(held);
        t.run(0.1);
        EXPECT_FALSE(held);
        hero->agent->setEnabled(true);
    }
}

TEST_F(StrategicViewTest, StruckUnderAFightOrderByAFoeNearTheOrderPointReplantsAndHalts) {
    struct Case {
        float foeFromOrder;
        bool renewed;
    };
    for (const Case c : {Case{10, true}, Case{14, false}}) {
        SCOPED_TRACE(c.foeFromOrder);
        Stats& first = foe("First" + std::to_string(int(c.foeFromOrder)), heroAt() + Vector3{1.5f, 0, 0});
        ASSERT_TRUE(stepUntil([&] { return hero->state == Stats::State::Attack; }));
        const Vector3 order = heroAt() + Vector3{-16, 0, 0};
        // Called directly: on the second pass the point lies near x = -32, beyond the 17.8 units
        // that the view covers to each side, so a tap could not reach it.
        ai->moveToPoint(order);
        first.heal = 0;
        ASSERT_TRUE(stepUntil([&] { return flat(heroAt(), order) < 12; }));
        const Ref<GameObject> banner = MainAI::bannerOld;
        Stats& striker =
            fighter("Striker" + std::to_string(int(c.foeFromOrder)), "TeamA", order + Vector3{0, 0, c.foeFromOrder});
        AudioRecord::get().clear();
        hero->takeDamage(1, 1, 0, striker.transform(), {});
        // The hero gets 0.15 s to react. His movement is then compared over the next 0.15 s, where
        // a halt means less than 0.01 and walking on more than 0.3.
        t.run(0.15);
        const Vector3 halted = heroAt();
        t.run(0.15);
        if (c.renewed) {
            EXPECT_NE(MainAI::bannerOld.get(), banner.get());
            EXPECT_LT(flat(MainAI::bannerOld->transform()->position(), order), 0.01f);
            EXPECT_EQ(sounds("plant"), 1);
            EXPECT_LT(flat(heroAt(), halted), 0.01f);
        } else {
            EXPECT_EQ(MainAI::bannerOld.get(), banner.get());
            EXPECT_EQ(sounds("plant"), 0);
            EXPECT_GT(flat(heroAt(), halted), 0.3f);
        }
        // The halt is temporary: in both cases the hero goes on and completes the order.
        ASSERT_TRUE(stepUntil([&] { return !ai->order; }));
        EXPECT_LT(flat(heroAt(), order), 0.11f);
    }
}

TEST_F(StrategicViewTest, TheBannerSoundsEveryOrderAndAVoiceAtMostOnceInFourSeconds) {
    AudioRecord::get().clear();
    // 24 orders over 12 s leave room for at least two voices 4 s apart; with fewer, the gap check
    // below would have nothing to compare.
    for (int i = 0; i < 24; ++i) {
        ai->moveToPoint({float(i % 3), 0, 0});
        t.run(0.5);
    }
    std::vector<double> voices;
    int plants = 0;
    for (const AudioEvent& e : AudioRecord::get().events()) {
        if (e.clip == "plant") {
            ++plants;
            EXPECT_FLOAT_EQ(e.volumeScale, 6);
        }
        if (e.clip == "voice0" || e.clip == "voice1") {
            voices.push_back(e.time);
            EXPECT_FLOAT_EQ(e.volumeScale, 12);
        }
    }
    EXPECT_EQ(plants, 24);
    ASSERT_GE(voices.size(), 2u);
    for (std::size_t i = 1; i < voices.size(); ++i) EXPECT_GE(voices[i] - voices[i - 1], 4 - 1e-6);

    AudioRecord::get().clear();
    AdministratorRansak::sound = false;
    ai->moveToPoint({0, 0, 0});
    t.run(0.5);
    EXPECT_EQ(sounds("plant"), 0);
}

TEST_F(StrategicViewTest, AfterAttack1TheNextComboWaitsHalfASecondAfterAttack2NoneOrOne) {
    foe("Dummy", {1.2f, 0, 0});
    struct Start {
        std::string combo;
        double at;
    };
    std::vector<Start> starts;
    std::string last;
    const double end = Time::time + 40;
    while (Time::time < end) {
        t.step();
        // A start is the frame in which a flag is newly on compared with the frame before. A combo
        // that repeats counts again only if its flag was seen off in between.
        for (const char* combo : {"Attack1", "Attack2"})
            if (hero->animator->GetBool(combo) && last != combo) starts.push_back({combo, Time::time});
        last = hero->animator->GetBool("Attack1") ? "Attack1" : hero->animator->GetBool("Attack2") ? "Attack2" : "";
    }
    ASSERT_GE(starts.size(), 10u);
    const double frame = 1.0 / 60;
    int longWaits = 0, shortWaits = 0, afterOne = 0;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const Start& prev = starts[i - 1];
        // The combo itself lasts 1.42 s for Attack1 and 1.56 s for Attack2; what remains of the
        // time between two starts is the wait.
        const double length = prev.combo == "Attack1" ? 0.47 + 0.05 + 0.9 : 0.58 + 0.08 + 0.9;
        const double waited = starts[i].at - prev.at - length;
        if (prev.combo == "Attack1") {
            EXPECT_NEAR(waited, 0.5, 1.5 * frame);
            ++afterOne;
        } else if (waited > 0.5) {
            EXPECT_NEAR(waited, 1, 1.5 * frame);
            ++longWaits;
        } else {
            EXPECT_NEAR(waited, 0, 1.5 * frame);
            ++shortWaits;
        }
    }
    EXPECT_GT(afterOne, 0);
    EXPECT_GT(longWaits + shortWaits, 0);
}

TEST_F(StrategicViewTest, TheFindTheHeroButtonHidesWhileHisModelIsInViewFromAbove) {
    GameObject* model = t.create("Body", hero->transform());
    model->AddComponent<MeshRenderer>();
    model->AddComponent<ModelSight>();
    admin->ButtonGps = t.create("Gps");
    Transform* cam = camera->transform();
    struct Case {
        bool inView, inside, strategic, shown;
    };
    for (const Case c : {Case{true, false, true, false}, Case{false, false, true, true}, Case{true, true, true, true},
                         Case{true, false, false, true}}) {
        SCOPED_TRACE(int(c.inView) * 100 + int(c.inside) * 10 + int(c.strategic));
        cam->setPosition({500, 26, 0});
        t.step(2);
        admin->ButtonGps->SetActive(false);
        AdministratorRansak::In = c.inside;
        AdministratorRansak::strCamera = c.strategic;
        if (!c.inView) {
            // The model is brought into view and taken out again with the button hidden first, so
            // a shown button has to come from the model leaving the view.
            admin->ButtonGps->SetActive(false);
            cam->setPosition({0, 26, 0});
            t.step(2);
            cam->setPosition({500, 26, 0});
        } else {
            // Here the button starts out shown. The model coming into view hides it, except when
            // `In` is set or `strCamera` is off, where it has to stay as it was.
            admin->ButtonGps->SetActive(true);
            cam->setPosition({0, 26, 0});
        }
        t.step(2);
        EXPECT_EQ(admin->ButtonGps->activeSelf(), c.shown);
        // These switches are static and would otherwise carry over into the next case.
        AdministratorRansak::In = false;
        AdministratorRansak::strCamera = true;
    }
}

TEST_F(StrategicViewTest, OrdersInQuickSuccessionLeaveOneWalkingLoop) {
    ai->moveToPoint({15, 0, 0});
    t.run(0.1);
    ai->moveToPoint({15, 0, 3});
    t.run(0.1);
    ai->moveToPoint({15, 0, 6});
    t.run(0.75);
    ASSERT_EQ(hero->state, Stats::State::Follow);
    // The walking loop counts one tick of its stuck check every 0.1 s.
    const float before = ai->Aux;
    t.run(0.3);
    // The counter wraps at 10, so going from 8 to 1 still gives 1 - 8 + 10 = 3. Loops left over
    // from the first two orders would add their own ticks, 9 instead of 3 with all three running.
    EXPECT_EQ(int(ai->Aux - before + 10) % 10, 3);
}

}  // namespace
