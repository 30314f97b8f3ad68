// Towers: what wakes them and how far they shoot, the pace of their shots and of their checks, the end of a
// town's tower once the town is taken, the damage by the knights' level, and the units their trigger makes
// known.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/Arrow.h"
#include "combat/FireBall.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/TheTower.h"
#include "raid/Tower.h"
#include "raid/TowerWall.h"
#include "raid/Town.h"

using namespace zd;
using zd::testing::TempDir;

namespace {

// Builds the JSON of one tower on the x axis, with the trigger of radius 20 that its tests measure
// against. The text in extra goes in just before the component, so it must end with a comma when
// it isn't empty. A component refers to the children by path, such as TownTower/Dispenser, so the
// name passed here has to match the one written in those paths.
std::string tower(const std::string& name, float x, const std::string& component, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "layer": 2, "position": [)" + std::to_string(x) + R"(, 0, 0],
      "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 20}, {"type": "AudioSource"}, )" +
           extra + component + R"(], "children": [{"name": "Dispenser", "position": [0, 8, 0]},
        {"name": "Fire", "active": false}, {"name": "BannerA"}, {"name": "BannerB", "active": false}]})";
}

// The towers stand 300 apart, so a hero or unit placed beside one is far out of reach of the
// others. The hero starts at z 500, away from them all, so no tower wakes until a test moves him.
std::string scene() {
    return R"({"objects": [
      {"name": "Admin", "components": [{"type": "AdministratorRansak", "PlayerB": "Hero", "CameraStr": "CameraStr",
        "Life": "Canvas/Life", "Energy": "Canvas/Energy"}, {"type": "AudioSource"}]},
      {"name": "CameraStr", "position": [0, 26, 0]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Life", "components": [{"type": "RectTransform"}]},
        {"name": "Energy", "components": [{"type": "RectTransform"}]}]},
      {"name": "Hero", "tag": "TeamB", "position": [0, 0, 500], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider"},
        {"type": "Stats", "Foes": "TeamA", "heal": 1000000, "Commander": 6, "rank": 2}, {"type": "Powers"}]},
      {"name": "Roster", "components": [{"type": "Warriors"}]},
      )" + tower("TownTower", 0,
                 R"({"type": "Tower", "dispenser": "TownTower/Dispenser", "cooldown": 1.5, "slash": "Shot",
                     "damage": 10, "arrows": "ArrowT"})",
                 R"({"type": "Town", "Fire": "TownTower/Fire", "BannerA": "TownTower/BannerA",
                     "BannerB": "TownTower/BannerB"}, )") +
           ",\n" +
           tower("WallTower", 300,
                 R"({"type": "TowerWall", "dispenser": "WallTower/Dispenser", "cooldown": 1.5, "slash": "Shot",
                     "damage": 10, "arrows": "ArrowT"})") +
           ",\n" +
           tower("FireTower", -300,
                 R"({"type": "TheTower", "dispenser": "FireTower/Dispenser", "cooldown": 3, "slash": "Shot",
                     "damage": 20, "fire": "FireT"})") +
           "]}";
}

// Writes the templates, the clip and the scene to a temporary directory on the first call; later
// calls return the same directory. The directory is declared before the flag because the flag's
// initializer writes into it.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        // The unit is kinematic and without gravity, so physics leaves it where a test puts it,
        // and its large heal lets it outlast the shots. Its own sounds use the same Shot clip as
        // the towers.
        d.write("templates/Ko.json", R"({"object": {"name": "Ko", "tag": "TeamB", "components": [
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider", "radius": 0.4},
            {"type": "Stats", "Foes": "TeamA", "heal": 1000000, "Commander": 5, "hits": ["Shot"],
             "hurted": ["Shot"], "deaths": ["Shot"], "volume": [1, 1, 1]}, {"type": "Powers"}]}})");
        // The names ArrowT and FireT matter: runUntil recognises projectiles by exactly these
        // object names.
        d.write("templates/ArrowT.json", R"({"object": {"name": "ArrowT", "components": [{"type": "Arrow"},
            {"type": "ArrowHit", "enabled": false}]}})");
        d.write("templates/FireT.json", R"({"object": {"name": "FireT", "components": [
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.3}, {"type": "AudioSource"},
            {"type": "FireBall", "explosion": "FireT/Explosion", "fire": "FireT/Fire", "fireSound": "Shot"}],
          "children": [{"name": "Fire"}, {"name": "Explosion", "active": false, "components": [
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "SphereCollider", "isTrigger": true, "radius": 3, "enabled": false}, {"type": "FireBallEx"}]}]}})");
        d.write("assets/AudioClip.json", R"({"Shot": {"length": 0.2}})");
        d.write("scenes/Towers.json", scene());
        return true;
    }();
    return d;
}

// One projectile as it was launched.
struct Shot {
    // Seconds since open() finished, read at the end of the step in which the projectile first
    // appears.
    double at;
    Ref<Transform> target;
    float damage;
    Ref<Transform> origin;
};

// Runs the towers in the small scene above. A test calls open(), places the hero and units, then
// lets runUntil() gather the launches into shots. A test that opens the scene more than once must
// reset the game statics and clear both shots and seen in between, since open() doesn't.
class Towers : public zd::testing::EngineTest {
protected:
    Towers() : EngineTest(content().options()) {}
    void TearDown() override {
        t.run(1);  // the roster's preload completes, so the engine ends with no load pending
        EngineTest::TearDown();
        // Comes after the engine's own teardown, so whatever that still writes to the statics is
        // cleared as well.
        zd::testing::resetGameStatics();
    }

    // The saved values and Variables are set before the scene loads, so its components find them
    // when they start. One step is taken before the clock is read; the hero is still far away in
    // that step, which is why a tower's first look doesn't find him and the earliest launch is at
    // 0.5 s.
    void open(int knightsLevel = 0) {
        PlayerData::SetInt("AarmySize", 6);
        PlayerData::SetInt("playerLevel", 1);
        PlayerData::SetInt("AknightsLevel", knightsLevel);
        Variables::cityD = "A";
        Variables::difficulty = 1;
        Variables::frames = 100;
        t.engine().loadScene("Towers");
        t.step();
        start = Time::time;
        admin = AdministratorRansak::admin;
        hero = admin->PlayerB->transform();
    }
    // The name must exist in the loaded scene, because the result is dereferenced. Ask again after
    // another open(), which loads the scene anew.
    GameObject& object(const char* name) { return *t.engine().find(name); }
    // A unit of the player's side at a point, started.
    Transform* unit(Vector3 at) {
        GameObject* go = Instantiate(*t.engine().assets().get<Template>("Ko"), at, Quaternion::identity());
        return go->transform();
    }
    // Runs until `until` seconds after the scene started, noting every projectile launched.
    void runUntil(double until) {
        // The limit counts from the scene's start and not from the previous call: runUntil(0.6)
        // followed by runUntil(6) runs another 5.4 s. The small slack avoids an extra step when
        // the summed time falls just short of the limit.
        while (Time::time < start + until - 1e-6) {
            t.step();
            for (const auto& go : t.engine().objects()) {
                if (!go->alive() || (go->name != "ArrowT" && go->name != "FireT")) continue;
                // A projectile stays in the scene for many steps; without this check it would be
                // counted again in each of them.
                if (std::find(seen.begin(), seen.end(), Ref<GameObject>(go.get())) != seen.end()) continue;
                seen.push_back(go.get());
                // The fields are copied in the step the projectile appears, so its target, damage
                // and origin must be set by the end of that step.
                if (const Arrow* a = go->GetComponent<Arrow>())
                    shots.push_back({Time::time - start, a->target, a->damage, a->origin});
                else if (const FireBall* f = go->GetComponent<FireBall>())
                    shots.push_back({Time::time - start, f->target, f->damage, f->origin});
            }
        }
    }
    std::vector<double> times() const {
        std::vector<double> out;
        for (const Shot& s : shots) out.push_back(s.at);
        return out;
    }

    AdministratorRansak* admin = nullptr;
    Transform* hero = nullptr;
    double start = 0;
    // Both lists outlive a scene change, unlike the pointers above, which open() sets again.
    std::vector<Ref<GameObject>> seen;
    std::vector<Shot> shots;
};

// Compares launch times in order, allowing 0.02 s because a launch is noticed at the end of a
// step. Two empty lists match, which is how a case demands that nothing was shot.
MATCHER_P(Near, expected, "") {
    // Checked first so that the loop never indexes past the end of the expected list.
    if (arg.size() != expected.size()) return false;
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (std::abs(arg[i] - expected[i]) > 0.02) return false;
    return true;
}

// Checks both limits from both sides. With the hero at exactly 30, the look at 0.5 s finds him and
// the cooldown of 1.5 gives 2.0 and 3.5; the next shot would come at 5.0, after the run ends. At
// 30.1 nothing is shot.
TEST_F(Towers, TheHeroWithinThirtyWakesTheArrowTowerForUnitsWithinTwentyOfIt) {
    struct Case {
        float hero;
        std::vector<double> shots;
    };
    for (const Case& k : {Case{30, {0.5, 2.0, 3.5}}, Case{30.1f, {}}}) {
        SCOPED_TRACE(k.hero);
        open(5);
        hero->setPosition({k.hero, 0, 0});
        // Its trigger makes the near unit known; one farther away is known but out of reach.
        Transform* nearUnit = unit({-19, 0, 0});
        Transform* farUnit = unit({0, 0, -20.5f});
        // At 20.5, less its collider radius of 0.4, the unit stays 0.1 outside the trigger, so it
        // has to be made known by hand. That way it is passed over for its distance and not
        // because the tower's side hasn't heard of it.
        AdministratorRansak::addEnemy(farUnit, "TeamB");
        runUntil(4);
        // Holds in the 30.1 case too: the trigger reports units even while the hero is too far
        // away for the tower to shoot.
        EXPECT_THAT(AdministratorRansak::TeamB, ::testing::Contains(Ref<Transform>(nearUnit)));
        EXPECT_THAT(times(), Near(k.shots));
        // With no shots this loop checks nothing; the comparison of times above covers that case.
        for (const Shot& s : shots) {
            EXPECT_EQ(s.target.get(), nearUnit);  // also far from the hero
            EXPECT_FLOAT_EQ(s.damage, 15);        // knights' level 5
            EXPECT_EQ(s.origin.get(), object("TownTower").transform());
        }
        zd::testing::resetGameStatics();
        shots.clear();
        seen.clear();
    }
}

TEST_F(Towers, AHeroStepping30Point1AwayStopsTheShotsAfterTheCurrentWait) {
    open();
    AdministratorRansak::sound = true;
    hero->setPosition({30, 0, 0});
    unit({5, 0, 0});
    // Stops between the first shot at 0.5 and the next one due at 2.0, so the hero leaves during
    // the cooldown.
    runUntil(0.6);
    EXPECT_THAT(times(), Near(std::vector<double>{0.5}));
    hero->setPosition({30.1f, 0, 0});
    runUntil(6);
    EXPECT_EQ(shots.size(), 1u);
    // Back within reach, the idle loop finds him within 0.5 s.
    hero->setPosition({0, 0, 30});
    // One second leaves room for a single shot: after a launch just past 6 the cooldown puts the
    // next at 7.5 or later.
    runUntil(7);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_GT(shots[1].at, 6);
    // The idle wait of 0.5 s plus the usual 0.02 s tolerance.
    EXPECT_LE(shots[1].at, 6.52);
    int slashes = 0;
    // The object is compared as well as the clip because the unit's own sounds also use Shot.
    for (const AudioEvent& e : AudioRecord::get().events()) slashes += e.clip == "Shot" && e.object == "TownTower";
    EXPECT_EQ(slashes, 2);
    AdministratorRansak::sound = false;
}

// The look at 0.5 s plus a wait of 1 s gives the first throw at 1.5; after that the cooldown of 3
// and the wait of 1 add up to 4 s between throws.
TEST_F(Towers, TheFireTowerThrowsEveryCooldownAndASecondWhileTheHeroIsWithinForty) {
    open();
    const Vector3 at = object("FireTower").transform()->position();
    hero->setPosition(at + Vector3{0, 0, 40});
    Transform* target = unit(at + Vector3{-29.5f, 0, 0});
    AdministratorRansak::addEnemy(target, "TeamB");  // beyond its trigger, still within its reach
    runUntil(10);
    EXPECT_THAT(times(), Near(std::vector<double>{1.5, 5.5, 9.5}));
    for (const Shot& s : shots) {
        EXPECT_EQ(s.target.get(), target);
        EXPECT_FLOAT_EQ(s.damage, 20);
        EXPECT_EQ(s.origin.get(), object("FireTower").transform());
    }
}

// Each tower is measured twice in a fresh scene, once for its idle pace and once for its combat
// pace. For the fire tower, a hero arriving at 1.7 is found at 2.0 and the throw follows at 3.0;
// with the hero there from the start, its empty steps fall at 1.5 and 3.0, so a target arriving at
// 3.2 is shot at 4.5.
TEST_F(Towers, EachKindLooksForTheHeroAndForTargetsAtItsOwnPace) {
    struct Case {
        const char* tower;
        double firstShot;  // the hero comes at 1.7 s, a target within reach is there all along
        double lateShot;   // the hero there from the start, the target comes at 3.2 s
    };
    // Idle checks every 0.5 s (the wall's every 1 s); empty combat steps every 0.5 s (the fire tower's 1.5 s,
    // each after its 1 s wait).
    for (const Case& k : {Case{"TownTower", 2.0, 3.5}, Case{"WallTower", 2.5, 3.5}, Case{"FireTower", 3.0, 4.5}}) {
        SCOPED_TRACE(k.tower);
        // The scene must be loaded before the tower's position can be read, so the lambda does
        // both in that order.
        const Vector3 at = [&] {
            open();
            return object(k.tower).transform()->position();
        }();
        unit(at + Vector3{5, 0, 0});
        runUntil(1.7);
        // A distance of 25 is near enough to wake any of these towers, yet beyond the trigger's
        // radius of 20.
        hero->setPosition(at + Vector3{0, 0, 25});
        runUntil(k.firstShot + 0.3);
        ASSERT_FALSE(shots.empty());
        EXPECT_NEAR(shots[0].at, k.firstShot, 0.02);
        zd::testing::resetGameStatics();
        shots.clear();
        seen.clear();

        // The scene is opened again so that the tower's checks start from zero, as the expected
        // times assume.
        const Vector3 again = [&] {
            open();
            return object(k.tower).transform()->position();
        }();
        hero->setPosition(again + Vector3{0, 0, 25});
        runUntil(3.2);
        unit(again + Vector3{5, 0, 0});
        runUntil(k.lateShot + 0.3);
        ASSERT_FALSE(shots.empty());
        EXPECT_NEAR(shots[0].at, k.lateShot, 0.02);
        zd::testing::resetGameStatics();
        shots.clear();
        seen.clear();
    }
}

// Covers a tower taken in mid-fight and one still idle. The hero stands at 25 or 60 until 0.6 s,
// and then at 25 in both cases, so a live tower would have shot by 2.05 s: the fighting one at
// 2.0, the idle one at its next look.
TEST_F(Towers, ATownsTowerShootsNoMoreFromTheStepAfterItsTownIsTaken) {
    for (bool fighting : {true, false}) {
        SCOPED_TRACE(fighting);
        open();
        GameObject& go = object("TownTower");
        unit({5, 0, 0});
        hero->setPosition({0, 0, fighting ? 25.f : 60.f});
        runUntil(0.6);
        EXPECT_EQ(shots.size(), fighting ? 1u : 0u);
        go.GetComponent<Town>()->defeated = true;
        hero->setPosition({0, 0, 25});
        runUntil(2.05);
        EXPECT_EQ(shots.size(), fighting ? 1u : 0u);
        // The Tower component itself is gone from the object, while its Town stays.
        EXPECT_EQ(go.GetComponent<Tower>(), nullptr);
        EXPECT_NE(go.GetComponent<Town>(), nullptr);
        zd::testing::resetGameStatics();
        shots.clear();
        seen.clear();
    }
    // The wall's tower keeps shooting, whatever the towns do.
    open();
    EXPECT_NE(object("WallTower").GetComponent<TowerWall>(), nullptr);
}

}  // namespace

namespace {

// The first map as the game ships it: its town's tower and its fire tower shoot at a unit of the player's side
// that comes in reach while the hero is near.
class FirstMapTowers : public zd::testing::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        zd::testing::resetGameStatics();
    }
};

// The distances lie just inside the reaches tested above: 28 of 30 and 18 of 20 for the arrow
// tower, 38 of 40 for the fire tower, whose unit at 28 is closer than the 29.5 it shoots at there.
TEST_F(FirstMapTowers, EachTowerShootsAUnitInReachWhileTheHeroIsNear) {
    struct Case {
        const char* tower;
        const char* projectile;
        float hero, unit;  // north of the tower
    };
    for (const Case& k : {Case{"TownWest", "Arrow", 28, 18}, Case{"FireTower", "FireBall", 38, 28}}) {
        SCOPED_TRACE(k.tower);
        Variables::cityD = "A";
        PlayerData::SetInt("AarmySize", 6);
        PlayerData::SetInt("playerLevel", 1);
        t.engine().loadScene("Amap0");
        t.run(1);
        AdministratorRansak& a = *AdministratorRansak::admin;
        const Vector3 at = t.engine().find(k.tower)->transform()->position();
        a.PlayerB->transform()->setPosition(at + Vector3{0, 0, k.hero});
        AdministratorRansak::playerStats->number->setPosition(at + Vector3{0, 0, k.hero});
        GameObject* unit = Instantiate(*t.engine().assets().get<Template>("Skeleton1"), at + Vector3{0, 0, k.unit},
                                       Quaternion::identity());
        unit->GetComponent<Stats>()->Commander = Stats::Command::free;
        // With number set to the unit's own transform, anything measured from it gives the unit's
        // own position.
        unit->GetComponent<Stats>()->number = unit->transform();
        const Transform* tower = t.engine().find(k.tower)->transform();
        Ref<Transform> aimedAt;
        // Gives up after 180 steps. If the tower launches nothing by then, aimedAt stays empty and
        // the comparison below fails.
        for (int frame = 0; frame < 60 * 3 && !aimedAt; ++frame) {
            t.step();
            for (const auto& go : t.engine().objects()) {
                if (!go->alive() || go->name != k.projectile) continue;
                // The origin is compared because the name alone doesn't tell which tower launched
                // the projectile.
                if (const Arrow* arrow = go->GetComponent<Arrow>(); arrow && arrow->origin.get() == tower)
                    aimedAt = arrow->target;
                if (const FireBall* ball = go->GetComponent<FireBall>(); ball && ball->origin.get() == tower)
                    aimedAt = ball->target;
            }
        }
        EXPECT_EQ(aimedAt.get(), unit->transform());
        zd::testing::resetGameStatics();
    }
}

}  // namespace
