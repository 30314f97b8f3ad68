// The doors of the shipped scenes on their baked meshes. An army of 24 (the six of the first tutorial and
// nine houses' worth) follows the hero into the first map's tavern and comes out 24 again, however soon he
// leaves; a castle's sortie comes home whole when the hero draws off; an enemy column walks into the castle it
// took; and over every scene, each door's box lies where every size of walker sent through it ends its walk.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidSave.h"
#include "SceneContent.h"
#include "StrategicOrder.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "platform/Collider.h"
#include "platform/Content.h"
#include "platform/Navigation.h"
#include "platform/Text.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/Door.h"
#include "raid/MainArmy.h"
#include "raid/Tavern.h"
#include "raid/Warriors.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

constexpr int kArmy = 24;

// How far a point lies from a box collider, on the ground plane.
float gapToBox(const BoxCollider& box, Vector3 p) {
    const Transform& t = *box.transform();
    const Vector3 local = t.InverseTransformPoint(p) - box.center;
    const Vector3 half = box.size / 2;
    const float dx = std::max(0.f, std::fabs(local.x) - half.x), dz = std::max(0.f, std::fabs(local.z) - half.z);
    return std::sqrt(dx * dx + dz * dz) * t.lossyScale().x;
}

class DoorsMap : public EngineTest {
protected:
    DoorsMap() { zd::testing::resetGameStatics(); }
    ~DoorsMap() override { zd::testing::resetGameStatics(); }

    // City "A" with the largest army a played game reaches, `troops` of it marching.
    void save(int troops) {
        zd::testing::firstMapSave("1,0,0,0,0,0,0");
        PlayerData::SetInt("AarmySize", kArmy);
        PlayerData::SetString("AkorlansWarriors", std::to_string(troops) + ",0,0,0,0,0,0");
    }
    AdministratorRansak& load(const std::string& scene) {
        t.engine().loadScene(scene);
        t.run(1.5);  // the army is up and the strategic camera may move
        AdministratorRansak& a = *AdministratorRansak::admin;
        // The map's foes find the hero in the long walks; his fall would end the raid.
        AdministratorRansak::playerStats->heal = 1e9f;
        return a;
    }
    static GameObject& object(const std::string& path) {
        GameObject* go = UI::find(path);
        if (!go) throw std::logic_error("no " + path);
        return *go;
    }
    void walk(Vector3 at) { zd::testing::walkTo(t, at); }
    // The player's fighters on the map: the army's members and those on their way into a building.
    static int players() {
        int n = 0;
        for (const auto& go : Engine::current().objects())
            if (const Stats* s = go->GetComponent<Stats>(); s && go->activeInHierarchy() && s->CompareTag("TeamB") &&
                                                            s->heal > 0 && s->Commander != Stats::Command::main &&
                                                            s->Commander != Stats::Command::castel)
                ++n;
        return n;
    }
    static int walkingIn(const std::string& team) {
        int n = 0;
        for (const auto& go : Engine::current().objects())
            if (const Stats* s = go->GetComponent<Stats>();
                s && s->CompareTag(team) && s->heal > 0 && s->Commander == Stats::Command::retreat)
                ++n;
        return n;
    }
};

TEST_F(DoorsMap, AnArmyOf24WalksIntoTheTavernWholeAndComesOutOnce) {
    // Patient: the hero waits inside until the last of his army is in; impatient: he leaves at once.
    for (const bool patient : {true, false}) {
        SCOPED_TRACE(patient ? "patient" : "impatient");
        zd::testing::resetGameStatics();
        save(kArmy);
        AdministratorRansak& admin = load("Amap0");
        ASSERT_EQ(players(), kArmy);
        ASSERT_TRUE(UI::tap(object("Tavern")));
        t.step();
        ASSERT_TRUE(object("Canvas/Tavern/Enter").activeInHierarchy());
        ASSERT_TRUE(UI::tap(object("Canvas/Tavern/Enter")));
        ASSERT_TRUE(t.runUntil([] { return AdministratorRansak::In; }, 40)) << "the hero never reached the door";
        t.run(0.3);
        ASSERT_TRUE(object("Canvas/Recruit/Ready").activeInHierarchy());
        if (patient) {
            EXPECT_TRUE(t.runUntil([] { return players() == 0; }, 20))
                << players() << " of the army still stand outside";
        }
        ASSERT_TRUE(UI::tap(object("Canvas/Recruit/Ready")));
        t.step();
        EXPECT_FALSE(AdministratorRansak::In);
        ASSERT_TRUE(t.runUntil([] { return !MainArmy::creating; }, kArmy * 0.8 + 2));
        t.run(0.5);
        EXPECT_EQ(players(), kArmy);
        EXPECT_EQ(walkingIn("TeamB"), 0);
        EXPECT_EQ(Warriors::army, kArmy);
        EXPECT_EQ(AdministratorRansak::mainArmy->warriorsPlayer.size(), std::size_t(kArmy));
        EXPECT_EQ(admin.textAttackers->text, "24/24");
    }
}

TEST_F(DoorsMap, ACastlesSortieComesHomeWholeWhenTheHeroDrawsOff) {
    save(kArmy);
    load("Amap0");
    Castel& castle = *object("CastleNorth").GetComponent<Castel>();
    ASSERT_EQ(castle.maxWarriors, 36);
    ASSERT_EQ(castle.warriorsOut, 12);
    // Its slow refill would blur the count of who comes home.
    castle.cancelInvoke(&Castel::replenish);
    std::set<const Stats*> fallen;
    auto watch = [&] {
        for (const auto& go : t.engine().objects())
            if (const Stats* s = go->GetComponent<Stats>();
                s && s->command.get() == castle.gameObject() && s->Commander == Stats::Command::castel && s->heal <= 0)
                fallen.insert(s);
    };
    auto play = [&](double seconds) {
        for (double at = 0; at < seconds; at += 0.1) {
            t.run(0.1);
            watch();
        }
    };
    // Round the outpost to the castle's flank, within its reach: the sortie meets the army there.
    ASSERT_NO_FATAL_FAILURE(walk({30, 0, 20}));
    ASSERT_NO_FATAL_FAILURE(walk({20, 0, 34}));
    zd::testing::orderAt(t, {4, 0, 42});
    play(14);
    ASSERT_EQ(castle.state, Castel::State::Combat);
    // The hero draws off with his army, out of the castle's reach.
    zd::testing::orderAt(t, {40, 0, 10});
    play(12);
    ASSERT_EQ(castle.state, Castel::State::Idle);
    for (double at = 0; at < 20 && !castle.warriors.empty(); at += 0.1) play(0.1);
    EXPECT_THAT(castle.warriors, ::testing::IsEmpty())
        << castle.warriors.size() << " of the sortie still stand outside";
    t.run(1);
    watch();
    EXPECT_EQ(castle.warriorsIn, 36 - int(fallen.size()));
    int outside = 0;
    for (const auto& go : t.engine().objects())
        if (const Stats* s = go->GetComponent<Stats>();
            s && s->Commander == Stats::Command::castel && s->heal > 0 && s->command.get() == castle.gameObject())
            ++outside;
    EXPECT_EQ(outside, 0);
}

TEST_F(DoorsMap, AnEnemyColumnWalksIntoTheCastleItTook) {
    save(0);
    load("Amap0");
    Castel& west = *object("CastleWest").GetComponent<Castel>();
    Castel& north = *object("CastleNorth").GetComponent<Castel>();
    // The player holds the west castle, as if its last defender had just fallen to him.
    west.StartCoroutine(west.changeTeam());
    ASSERT_TRUE(t.runUntil([&] { return west.Team == "TeamB" && west.state == Castel::State::Idle; }, 10));
    // Its slow refill would blur the count of who walks in.
    west.cancelInvoke(&Castel::replenish);
    north.attack(west.Army.get(), west.transform(), false);
    ASSERT_TRUE(t.runUntil([&] { return west.Team == "TeamA" && west.state == Castel::State::Idle; }, 120))
        << "the column never took the castle";
    // The column's anchor goes as it sends its units in.
    ASSERT_TRUE(t.runUntil([] { return AdministratorRansak::Armies.empty() && walkingIn("TeamA") > 0; }, 5));
    const int column = walkingIn("TeamA");
    const int before = west.warriorsIn;
    EXPECT_TRUE(t.runUntil([] { return walkingIn("TeamA") == 0; }, 20))
        << walkingIn("TeamA") << " of the column still stand outside";
    EXPECT_EQ(west.warriorsIn, before + column);
}

// ---- the content rule ----

// A walker sent through a door has the door itself as its post, so its agent walks to the place of the mesh
// nearest the door's own position, and it is let in when its capsule touches the door's box there. Doors are
// cut out of the baked mesh as they stand (no agent's margin), so that place lies on the box's edge and every
// size of body overlaps the box by its radius; the rule asks for 0.1 of overlap at least, from wherever the
// walkers come: the castle's rally point, the tavern's way out, the hero's start.

float capsuleOf(AssetStore& assets, const std::string& name) {
    const BuiltObjects built = Content::buildTemplate(assets, *assets.get<Template>(name));
    const auto* capsule = built.roots.at(0)->GetComponent<CapsuleCollider>();
    if (!capsule) throw std::logic_error("the fighter '" + name + "' has no capsule");
    return capsule->radius;
}

// Every fighter the scene's roster may send through a door, the hero, and the narrowed body of a unit of the
// player's army on its way in.
std::vector<float> walkerSizes(AssetStore& assets) {
    std::vector<float> sizes = {Stats::thinBody};
    if (const AdministratorRansak* admin = AdministratorRansak::admin; admin && admin->PlayerB)
        sizes.push_back(admin->PlayerB->GetComponent<CapsuleCollider>()->radius);
    auto add = [&](const std::vector<AssetReference>& refs) {
        for (const AssetReference& r : refs)
            if (!r.empty()) sizes.push_back(capsuleOf(assets, r.name));
    };
    for (const auto& kinds : Warriors::zidadozTypesAd) add(kinds);
    for (const auto& kinds : Warriors::knightsTypesAd) add(kinds);
    if (Warriors::warriors) add(Warriors::warriors->companionsAd);
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

// Every door of the loaded scene that some walker cannot reach, as "<door>: <why>".
std::vector<std::string> unreachableDoors(AssetStore& assets) {
    std::vector<std::string> faults;
    const Navigation* nav = Navigation::instance();
    if (!nav || !nav->hasMesh()) return {"the scene has no navigation mesh"};
    const std::vector<float> sizes = walkerSizes(assets);
    for (const auto& go : Engine::current().objects()) {
        const Door* door = go->GetComponent<Door>();
        if (!door) continue;
        const std::string name =
            (go->transform()->parent() ? go->transform()->parent()->gameObject()->name + "/" : "") + go->name;
        const auto* box = go->GetComponent<BoxCollider>();
        if (!box || box->isTrigger) {
            faults.push_back(name + ": no solid box to touch");
            continue;
        }
        std::vector<Vector3> from;
        if (door->owner == Door::Owner::Castel && door->castel && door->castel->Army)
            from.push_back(door->castel->Army->position());
        if (door->owner == Door::Owner::Taver && door->tavern && door->tavern->Army)
            from.push_back(door->tavern->Army->position());
        if (AdministratorRansak::admin && AdministratorRansak::admin->PlayerB)
            from.push_back(AdministratorRansak::admin->PlayerB->transform()->position());
        for (const Vector3& start : from) {
            const Navigation::Walk w = nav->walk(start, go->transform()->position());
            std::ostringstream where;
            where << " from " << start.x << ", " << start.z;
            if (!w.reached) {
                faults.push_back(name + ": no way to it" + where.str());
                continue;
            }
            const float gap = gapToBox(*box, w.end);
            for (float r : sizes)
                if (gap > r - 0.1f) {
                    std::ostringstream why;
                    why << name << ": a body of " << r << " stops " << gap << " short of the box" << where.str();
                    faults.push_back(why.str());
                }
        }
    }
    return faults;
}

TEST_F(DoorsMap, EveryDoorOfEverySceneIsReachedByEverySizeOfWalker) {
    const std::vector<std::string> scenes = zd::testing::scenesWith("Door");
    EXPECT_THAT(scenes, ::testing::IsSupersetOf({"Amap0", "Amap5", "tutorial0", "tutorial2"}));
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        zd::testing::resetGameStatics();
        save(6);
        t.engine().loadScene(scene);
        t.step(2);
        EXPECT_THAT(unreachableDoors(t.engine().assets()), ::testing::IsEmpty());
    }
}

TEST_F(DoorsMap, ADoorMovedOffTheMeshFailsTheRule) {
    save(6);
    t.engine().loadScene("Amap0");
    t.step(2);
    ASSERT_THAT(unreachableDoors(t.engine().assets()), ::testing::IsEmpty());
    // Into the castle's own walls, where no walker can come.
    Transform& door = *object("CastleNorth/Door").transform();
    door.setPosition(object("CastleNorth").transform()->position());
    EXPECT_THAT(unreachableDoors(t.engine().assets()),
                ::testing::Contains(::testing::StartsWith("CastleNorth/Door: ")));
}

}  // namespace
