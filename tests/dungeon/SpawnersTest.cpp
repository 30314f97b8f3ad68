// The dungeon's population and its boss door: the tier a level chooses, the spawners' one creation with its
// chance, its range and its timing, and the door that opens only on an empty dungeon and shuts behind the hero.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "DungeonFixture.h"
#include "dungeon/BossDoor.h"
#include "dungeon/BossDoorCl.h"
#include "dungeon/SpawnerDBoss.h"
#include "dungeon/creaturesD.h"
#include "dungeon/spawnerD.h"
#include "dungeon/spawnerDS.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"

using namespace zd;
using zd::testing::DungeonTest;

namespace {

// Shared helpers for the spawner and door tests. The objects here are built switched off, filled
// in, and then switched on, because these components act on being enabled and would otherwise
// start from unset fields.
class SpawnersTest : public DungeonTest {
protected:
    using List = creaturesD::List;

    // The level is set before the object comes on because the tier is picked at that moment:
    // callers read limit and bossesAd with no step in between. Of the limits only limit1 varies;
    // it governs the first tier, while the later tiers keep 2, 4 and 5.
    creaturesD& creatures(int level, int limit1 = 3) {
        Variables::levelDungeon = level;
        GameObject* go = t.create("Creatures");
        go->SetActive(false);
        auto* c = go->AddComponent<creaturesD>();
        c->limit1 = limit1;
        c->limit2 = 2;
        c->limit3 = 4;
        c->limit4 = 5;
        c->creaturesAd = {List::value_type("SpawnA"), List::value_type("SpawnB"), List::value_type("SpawnC"),
                          List::value_type("SpawnD"), List::value_type("SpawnE")};
        c->bosses1Ad = {List::value_type("Boss1")};
        c->bosses2Ad = {List::value_type("Boss2")};
        c->bosses3Ad = {List::value_type("Boss3")};
        c->bosses4Ad = {List::value_type("Boss4")};
        go->SetActive(true);
        return *c;
    }

    // A spawner as a scene places one: its post and facing beside it; it acts when its object comes on.
    template <class S = spawnerD>
    S& spawner(const std::string& name, Vector3 at, bool on = true) {
        GameObject* go = t.create(name);
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* s = go->AddComponent<S>();
        // The post and view are separate root objects rather than children, so the tests can read
        // childCount as the number of creatures created: 0 or 1.
        s->numbre = t.create(name + "Post")->transform();
        s->view = t.create(name + "View")->transform();
        go->SetActive(on);
        return *s;
    }

    static std::string made(const spawnerD& s) { return s.created() ? s.created()->gameObject()->name : std::string(); }
};

TEST_F(SpawnersTest, TheLevelChoosesTheTier) {
    // Both sides of each tier boundary are listed, 8 against 9, 12 against 13 and 16 against 17,
    // so a boundary moved by one level fails here; 40 shows that the last tier goes on well past
    // 17. The pair holds the expected limit and boss.
    const std::map<int, std::pair<int, std::string>> tiers = {
        {1, {3, "Boss1"}},  {8, {3, "Boss1"}},  {9, {2, "Boss2"}},  {12, {2, "Boss2"}},
        {13, {4, "Boss3"}}, {16, {4, "Boss3"}}, {17, {5, "Boss4"}}, {40, {5, "Boss4"}},
    };
    for (const auto& [level, tier] : tiers) {
        SCOPED_TRACE(level);
        creaturesD& c = creatures(level);
        EXPECT_EQ(creaturesD::crt.get(), &c);
        EXPECT_EQ(creaturesD::limit, tier.first);
        ASSERT_EQ(c.bossesAd.size(), 1u);
        EXPECT_EQ(c.bossesAd[0].name, tier.second);
        Destroy(c.gameObject());
        t.step();
    }
}

// Each plain spawner creates half of the time, only from the first `limit` templates (or from its own list),
// 1 s after it comes on, upright with a whole-degree heading; the creature stands in it with its post.
TEST_F(SpawnersTest, PlainSpawnersCreateHalfTheTimeFromTheAllowedRangeOneSecondLater) {
    scene();
    // Level 5 falls in the first tier, so the limit is 3 and the draw covers SpawnA to SpawnC;
    // SpawnD and SpawnE are in the list but out of reach.
    creatures(5, 3);
    std::vector<spawnerD*> plain, own;
    for (int i = 0; i < 40; ++i) plain.push_back(&spawner("Spawner" + std::to_string(i), {float(i), 0, 10}));
    for (int i = 0; i < 20; ++i) {
        auto& s = spawner<spawnerDS>("Own" + std::to_string(i), {float(i), 0, 20});
        // The list is filled after the spawner has come on, which works because it is read at the
        // creation a second later. SpawnE lies outside the shared limit and SpawnGhost outside the
        // shared list, so neither can come from the common templates.
        s.creaturesAd = {List::value_type("SpawnE"), List::value_type("SpawnGhost")};
        own.push_back(&s);
    }
    // 0.95 s is just short of the delay, and the further 0.2 s takes the clock to 1.15 s, just
    // past it. The loader must hold neither template before then.
    t.run(0.95);
    EXPECT_EQ(AssetLoader::get().holds("SpawnA") + AssetLoader::get().holds("SpawnE"), 0);
    t.run(0.2);

    std::set<std::string> kinds, ownKinds;
    int alive = 0, empty = 0;
    for (spawnerD* s : plain) {
        if (!s->created()) {
            ++empty;
            EXPECT_EQ(s->transform()->childCount(), 0);
            continue;
        }
        ++alive;
        kinds.insert(made(*s));
        GameObject* c = s->created()->gameObject();
        EXPECT_EQ(c->transform()->parent(), s->transform());
        EXPECT_LT(Vector3::Distance(c->transform()->position(), s->transform()->position()), 1e-4f);
        EXPECT_EQ(s->created()->number.get(), s->numbre.get());
        EXPECT_EQ(s->created()->view.get(), s->view.get());
        const Vector3 e = s->transform()->eulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3);
        EXPECT_NEAR(e.z, 0, 1e-3);
        EXPECT_NEAR(e.y, std::round(e.y), 1e-2);
    }
    for (spawnerD* s : own) {
        if (!s->created()) continue;
        ++alive;
        ownKinds.insert(made(*s));
    }
    // Equality of the sets checks both directions: nothing beyond the limit was created, and each
    // allowed kind came up at least once. About 20 creations are expected from 40 spawners, enough
    // for three kinds to appear.
    EXPECT_EQ(kinds, (std::set<std::string>{"SpawnA", "SpawnB", "SpawnC"}));
    EXPECT_EQ(ownKinds, (std::set<std::string>{"SpawnE", "SpawnGhost"}));
    EXPECT_GT(empty, 5);
    EXPECT_LT(empty, 35);
    // Each creature and ghost counted itself in as it started.
    EXPECT_EQ(AdministratorDungeon::enemiesI, alive);
    EXPECT_EQ(a->enemies->text, std::to_string(alive));
}

TEST_F(SpawnersTest, ASpawnerCreatesOnceInTheSceneHoweverOftenItComesOn) {
    scene();
    creatures(1, 5);
    std::vector<spawnerD*> all;
    for (int i = 0; i < 12; ++i) all.push_back(&spawner("Spawner" + std::to_string(i), {float(i), 0, 10}));
    t.run(1.2);
    std::vector<std::string> first;
    for (spawnerD* s : all) first.push_back(made(*s));
    // At least one empty spawner is needed, or the rounds below could not show that a draw of
    // nothing is final too.
    ASSERT_NE(std::count(first.begin(), first.end(), ""), 0);  // some drew 0 at seed 1
    for (int round = 0; round < 3; ++round) {
        for (spawnerD* s : all) s->gameObject()->SetActive(false);
        t.step();
        for (spawnerD* s : all) s->gameObject()->SetActive(true);
        t.run(1.5);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(made(*all[i]), first[i]) << i;
        // The child count catches a second creature that the name alone would miss, for example
        // another SpawnA beside the first.
        EXPECT_EQ(all[i]->transform()->childCount(), first[i].empty() ? 0 : 1) << i;
    }
    // One switched on only now creates only now.
    spawnerD& late = spawner("Late", {0, 0, 30}, false);
    t.run(5);
    EXPECT_EQ(late.transform()->childCount(), 0);
    late.gameObject()->SetActive(true);
    EXPECT_EQ(late.transform()->childCount(), 0);
}

// The content keeps each limit within the list; beyond it, a draw past the end leaves that spawner empty.
TEST_F(SpawnersTest, ALimitBeyondTheListOrAnEmptyListCreatesNothingThere) {
    scene();
    creaturesD& c = creatures(1, 5);
    // The list is cut after the tier was chosen, so the limit stays 5 while one template is left:
    // draws of 1 to 4 point past the end and leave the spawner empty, and a draw of 0 gives
    // SpawnA.
    c.creaturesAd.resize(1);
    std::vector<spawnerD*> all;
    for (int i = 0; i < 30; ++i) all.push_back(&spawner("Spawner" + std::to_string(i), {float(i), 0, 10}));
    auto& bare = spawner<spawnerDS>("Bare", {0, 0, 20});
    t.run(1.5);
    int made1 = 0;
    for (spawnerD* s : all) {
        if (!s->created()) continue;
        ++made1;
        EXPECT_EQ(made(*s), "SpawnA");
    }
    EXPECT_GT(made1, 0);
    EXPECT_LT(made1, 12);  // a half of a fifth of them, about 3
    EXPECT_FALSE(bare.created());
    EXPECT_EQ(AdministratorDungeon::enemiesI, made1);
}

TEST_F(SpawnersTest, TheBossSpawnerCreatesTheTiersBossOnTheNextFrameUncounted) {
    scene();
    creatures(9);
    auto& boss = spawner<SpawnerDBoss>("BossSpawner", {0, 0, 30});
    // Plain spawners turn to a drawn heading; a boss spawner keeps the one it was placed with, so
    // 90 degrees must survive and pass on to the boss.
    boss.transform()->setEulerAngles({0, 90, 0});
    t.step();  // its sequence goes on; the instantiation completes a frame later
    t.step();
    ASSERT_TRUE(boss.created());
    EXPECT_EQ(made(boss), "Boss2");
    EXPECT_NEAR(boss.transform()->eulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(boss.created()->transform()->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(boss.created()->number.get(), boss.numbre.get());
    t.step();
    EXPECT_EQ(AdministratorDungeon::enemiesI, 0);
}

// A door at z 20 and a boss room at z 30, with the hero moved by hand between them. The door's box
// reaches from 19.5 to 20.5 and the room's sphere from 28 to 32, so the two triggers do not
// overlap and can be entered one at a time.
class BossDoorTest : public SpawnersTest {
protected:
    void SetUp() override {
        scene();
        GameObject* go = t.create("BossDoor");
        go->SetActive(false);
        go->transform()->setPosition({0, 0, 20});
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {6, 3, 1};
        door = go->AddComponent<BossDoor>();
        door->door1 = t.create("Leaf1");
        door->door1->transform()->setEulerAngles({0, 10, 0});
        door->door2 = t.create("Leaf2");
        door->wall = t.create("Wall");
        door->aglef = 110;
        door->aglei = 10;
        door->efectPArticules = asset<Template>("DoorBurst");
        door->soundPArticules = asset<AudioClip>("Door");
        go->SetActive(true);

        GameObject* room = t.create("BossRoom");
        room->SetActive(false);
        room->transform()->setPosition({0, 0, 30});
        closer = room->AddComponent<BossDoorCl>();
        auto* sphere = room->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 2;
        closer->entry = sphere;
        closer->bossDoor = door;
        closer->trap = t.create("Trap");
        closer->trap->SetActive(false);
        room->SetActive(true);
        t.step();
    }

    // The hero steps into a trigger and out again.
    void walk(Vector3 to) {
        hero->transform()->setPosition(to);
        t.step(2);
    }
    void enterDoor() {
        walk({0, 0, 20});
        // Leaving again makes the next visit a new entry, which the door needs in order to act on
        // a later attempt.
        walk({0, 0, 10});
    }
    int doorSounds() const {
        const std::vector<std::string> heard = sounds();
        // Entries in the sound log join the clip's name and its volume, so this also checks that
        // the door is played at volume 2.
        return int(std::count(heard.begin(), heard.end(), "Door x2"));
    }
    static int bursts() {
        int n = 0;
        for (auto& go : Engine::current().objects()) n += go->name == "DoorBurst";
        return n;
    }
    static float yaw(const Ref<GameObject>& leaf) { return leaf->transform()->eulerAngles().y; }
    // The leaves turn apart: door2 by as much as door1 turned from its shut 10 degrees, the other way.
    void expectMirrored() const {
        // With door1 at 111 it has turned 101 degrees and door2 stands at 259: 259 + 111 - 10 +
        // 720 is 1080, and the remainder by 360 is 0. Adding 720 keeps the dividend positive, as
        // fmod takes its sign from it.
        EXPECT_NEAR(std::fmod(yaw(door->door2) + yaw(door->door1) - 10 + 720, 360.f), 0, 0.01);
    }

    BossDoor* door = nullptr;
    BossDoorCl* closer = nullptr;
};

TEST_F(BossDoorTest, TheDoorOpensOnAnEmptyDungeonRestoringTheHeroAndSwingsToItsAngle) {
    auto& control = *hero->gameObject()->GetComponent<playerControllerD>();
    hero->healMax = 300;
    hero->heal = 100;
    hero->energyMax = 30;
    hero->energy = 5;
    control.ray = 0;
    control.calculateRays(1);
    // A boss alive in its room is not counted.
    fighter("Boss", StatsD::Type::boss, "TeamA", {0, 0, 40});
    t.step();
    ASSERT_EQ(AdministratorDungeon::enemiesI, 0);

    walk({0, 0, 20});
    EXPECT_TRUE(door->openB);
    EXPECT_FALSE(door->wall->activeSelf());
    EXPECT_FLOAT_EQ(hero->heal, 300);
    EXPECT_FLOAT_EQ(hero->energy, 25);
    EXPECT_EQ(control.ray, 4);
    EXPECT_EQ(doorSounds(), 1);
    ASSERT_EQ(bursts(), 1);
    GameObject* burst = GameObject::Find("DoorBurst");
    EXPECT_LT(Vector3::Distance(burst->transform()->position(), Vector3{0, 1, 20}), 1e-4f);

    // 50 degrees a second, the leaves turning apart, until door1 passes its angle.
    const float y1 = yaw(door->door1);
    t.run(1);
    EXPECT_NEAR(yaw(door->door1) - y1, 50, 2);
    expectMirrored();
    // From 10 to 110 takes 2 s at this rate, and about 3 s will have gone by. The last turn may
    // carry the leaf slightly past its angle, hence a range of up to 2 degrees instead of an exact
    // value.
    t.run(2);
    const float open = yaw(door->door1);
    EXPECT_GE(open, 110);
    EXPECT_LT(open, 112);
    expectMirrored();
    t.run(1);
    EXPECT_FLOAT_EQ(yaw(door->door1), open);

    // Entering again while open does nothing.
    hero->heal = 50;
    walk({0, 0, 10});
    walk({0, 0, 20});
    EXPECT_FLOAT_EQ(hero->heal, 50);
    EXPECT_EQ(doorSounds(), 1);
    EXPECT_EQ(bursts(), 1);
}

TEST_F(BossDoorTest, LivingCreaturesHoldTheDoorUntilTheLastFalls) {
    StatsD& creature = fighter("Creature", StatsD::Type::ghost, "TeamA", {10, 0, 0});
    t.step();
    ASSERT_EQ(AdministratorDungeon::enemiesI, 1);
    hero->heal = 40;
    enterDoor();
    EXPECT_FALSE(door->openB);
    EXPECT_TRUE(door->wall->activeSelf());
    EXPECT_FLOAT_EQ(hero->heal, 40);
    EXPECT_EQ(doorSounds(), 0);
    // Someone else walking in opens nothing either.
    creature.readyA = false;
    creature.takeDamage(1e6f, 1, 0, hero->transform(), {});
    // The count drops inside takeDamage, with no step in between, so from here the dungeon is
    // empty and it is the visitor's identity that has to keep the door shut.
    ASSERT_EQ(AdministratorDungeon::enemiesI, 0);
    GameObject* other = t.create("Other");
    other->tag = "TeamB";
    other->AddComponent<Rigidbody>()->isKinematic = true;
    other->AddComponent<CapsuleCollider>();
    t.step();
    other->transform()->setPosition({0, 0, 20});
    t.step(2);
    EXPECT_FALSE(door->openB);
    enterDoor();
    EXPECT_TRUE(door->openB);
    EXPECT_FLOAT_EQ(hero->heal, 100);
}

TEST_F(BossDoorTest, TheRoomsTriggerActsOnlyWhileTheDoorIsOpenAndShutsItBehindTheHero) {
    // Entering the room while the door is shut must leave the trigger armed; were it used up here,
    // it could not shut the door later.
    walk({0, 0, 30});
    EXPECT_TRUE(closer->entry->enabled());
    EXPECT_FALSE(closer->trap->activeSelf());
    walk({0, 0, 10});

    enterDoor();
    t.run(3);
    ASSERT_GE(yaw(door->door1), 110);
    walk({0, 0, 30});
    EXPECT_FALSE(door->openB);
    EXPECT_FALSE(closer->entry->enabled());
    EXPECT_TRUE(door->wall->activeSelf());
    EXPECT_TRUE(closer->trap->activeSelf());
    t.run(2.5);
    const float shut = yaw(door->door1);
    EXPECT_LE(shut, 10);
    EXPECT_GT(shut, 8);
    expectMirrored();
    t.run(1);
    EXPECT_FLOAT_EQ(yaw(door->door1), shut);
}

}  // namespace
