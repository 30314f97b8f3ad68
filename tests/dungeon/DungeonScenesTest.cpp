// The two dungeons as the game ships them: they load, count their creatures, pause, let the opening be read
// unharmed, every creature engages and every kind falls to the sword, the boss door shuts behind a hero who
// walks in, and a win whose panel leads home.
#include <set>
#include <typeinfo>

#include "FieldedKinds.h"
#include "GameStatics.h"
#include "combat/FighterAI.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/BossDoor.h"
#include "dungeon/BossDoorCl.h"
#include "dungeon/spawnerD.h"
#include "dungeon/InventoryD.h"
#include "dungeon/StatsD.h"
#include "dungeon/playerControllerD.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TypeInfo.h"
#include "platform/UI.h"
#include "support/EngineTest.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

class DungeonScenes : public EngineTest {
protected:
    DungeonScenes() {
        zd::testing::resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
    }
    ~DungeonScenes() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
    }
    AdministratorDungeon& load(const std::string& scene) {
        t.engine().loadScene(scene);
        t.step(2);
        return *AdministratorDungeon::admin;
    }
    static GameObject& object(const std::string& path) {
        GameObject* go = UI::find(path);
        if (!go) throw std::runtime_error("no " + path);
        return *go;
    }
    // The player's finger on the stick, pushed toward (x, y) of its range; (0, 0) lifts it.
    void stick(float x, float y) {
        if (stickDown_) Input::touchUp(kStickFinger), t.step();
        stickDown_ = false;
        if (x == 0 && y == 0) return;
        auto* j = object("Canvas/Bottom/Joystick").GetComponent<Joystick>();
        const Rect r = j->screenRect();
        const Vector2 c = r.center();
        Input::touchDown(kStickFinger, c);
        t.step();
        Input::touchMove(kStickFinger, {c.x + x * r.width / 2 * j->handleRange, c.y + y * r.height / 2 * j->handleRange});
        t.step();
        stickDown_ = true;
    }
    static int heard(const std::string& clip, const std::string& on) {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events()) n += e.clip == clip && e.object == on;
        return n;
    }
    // Every creature down, by a hand the player has not.
    static void clearCreatures(StatsD& hero) {
        for (auto& go : Engine::current().objects()) {
            auto* creature = go->GetComponent<StatsD>();
            if (!creature || creature->type == StatsD::Type::player || creature->type == StatsD::Type::boss) continue;
            creature->readyA = false;
            creature->takeDamage(1e6f, 1, 0, hero.transform(), {});
        }
    }
    static constexpr int kStickFinger = 1;
    bool stickDown_ = false;
};

TEST_F(DungeonScenes, EachDungeonCountsItsCreaturesAndPauses) {
    for (const auto& [scene, creatures] : {std::pair{"dungeon1", "9"}, std::pair{"dungeon2", "4"}}) {
        SCOPED_TRACE(scene);
        // The equipment test starts a level 0 hero from a base life of 100, so the 200 expected
        // below means that ten levels add another 100.
        PlayerData::SetInt("playerLevel", 10);
        AdministratorDungeon& a = load(scene);
        EXPECT_EQ(a.enemies->text, creatures);
        const StatsD& hero = *a.Player->GetComponent<StatsD>();
        EXPECT_EQ(hero.type, StatsD::Type::player);
        EXPECT_FLOAT_EQ(hero.heal, 200);  // life 100 at level 10, no equipment read here
        ASSERT_TRUE(UI::tap(object("Canvas/Top/Pause")));
        // Time is given 0.3 s to stop after the tap on Pause. Resume gets no such wait: its effect
        // is checked with no frame in between.
        t.run(0.3);
        EXPECT_FLOAT_EQ(Time::timeScale, 0);
        ASSERT_TRUE(UI::tap(object("Canvas/Pause/Resume")));
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        // Resuming restarts the clock but leaves the stick held. The hero moves again only after a
        // touch on the stick area.
        EXPECT_FALSE(AdministratorDungeon::movePlayer);
    }
}

TEST_F(DungeonScenes, TheHeroWearsTheSavedEquipment) {
    for (const char* scene : {"dungeon1", "dungeon2"}) {
        SCOPED_TRACE(scene);
        PlayerData::SetInt("playerLevel", 10);
        PlayerData::SetString("helmet", "h,5,0,na");
        PlayerData::SetString("armor", "a,1,0,na");
        PlayerData::SetString("weapon", "w,1,0,na");
        PlayerData::SetString("shild", "s,5,0,na");
        // The saved helmet alone does not decide what is seen: with this flag false the bare head
        // would show, and the last check of the loop would fail.
        PlayerData::SetBool("helmet", true);
        AdministratorDungeon& a = load(scene);
        // Base life 100, plus 100 for ten levels, plus 50 each from the helmet and the armour,
        // makes 300. The weapon and the shield add no life.
        EXPECT_FLOAT_EQ(a.Player->GetComponent<StatsD>()->heal, 200 + 100);  // two items' life
        for (const char* part : {"Helmet5", "HelmetAtachH2", "Torso28", "LegL19", "Weapon1", "Shild5"})
            EXPECT_TRUE(object(std::string("Player/Body/Model/") + part).activeSelf()) << part;
        // The helmet takes the head's place on the model, so the head part must be off while
        // Helmet5 is on.
        EXPECT_FALSE(a.Player->GetComponent<InventoryD>()->head->activeSelf());
    }
}

TEST_F(DungeonScenes, TheHerosButtonsDriveItFromTheStart) {
    for (const char* scene : {"dungeon1", "dungeon2"}) {
        SCOPED_TRACE(scene);
        // Written before the load because the label on the potion button is filled from the save
        // when the hero starts.
        PlayerData::SetInt("potions", 2);
        AdministratorDungeon& a = load(scene);
        auto& control = *a.Player->GetComponent<playerControllerD>();
        EXPECT_EQ(control.potionsText->text, "2");
        ASSERT_TRUE(UI::press(object("Canvas/Bottom/Attack")));
        t.step();
        EXPECT_TRUE(control.attacking);
        EXPECT_TRUE(a.Player->GetComponent<Animator>()->GetBool("Attack1"));
        // Released after a single frame on purpose: the swing belongs to the hero, not to the
        // button, and must carry on without the finger.
        ASSERT_TRUE(UI::release(object("Canvas/Bottom/Attack")));
        // Its sword opens with the swing's clip.
        t.run(0.3);
        // attacking covers the whole swing, while attack is set only once the clip's event opens
        // the sword, hence the 0.3 s before this check.
        EXPECT_TRUE(control.attack);
        t.run(2);
        // At full life the button clicks but drinks nothing, so the hero is wounded first to make
        // the count fall from 2 to 1.
        a.Player->GetComponent<StatsD>()->heal = 10;
        ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Potion")));
        EXPECT_EQ(control.potionsText->text, "1");
        // The pause leaves it frozen until the stick area is touched.
        ASSERT_TRUE(UI::tap(object("Canvas/Top/Pause")));
        t.run(0.3);
        ASSERT_TRUE(UI::tap(object("Canvas/Pause/Resume")));
        EXPECT_FALSE(AdministratorDungeon::movePlayer);
        ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Joystick")));
        EXPECT_TRUE(AdministratorDungeon::movePlayer);
    }
}

TEST_F(DungeonScenes, EveryKindOfCreatureStandsInTheFirstDungeon) {
    load("dungeon1");
    std::set<std::string> kinds;
    for (int i = 1; i <= 9; ++i) {
        GameObject* creature = GameObject::Find("Creature" + std::to_string(i));
        ASSERT_TRUE(creature) << i;
        if (auto* ai = creature->GetComponent<FighterAI>()) kinds.insert(TypeRegistry::readableName(typeid(*ai)));
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"AnimalDAI", "FireDAI", "MutantDAI", "OneHandDAI", "ShildDAI",
                                            "TwoHandsDAI", "bowDAI", "heavyWeaponDAI"}));
}

// A hero who stands where he arrives, reading the opening, is neither poisoned nor noticed nor shot at.
TEST_F(DungeonScenes, TheOpeningIsReadUnharmed) {
    for (const char* scene : {"dungeon1", "dungeon2"}) {
        SCOPED_TRACE(scene);
        PlayerData::SetBool("sound", true);
        AdministratorDungeon& a = load(scene);
        const StatsD& hero = *a.Player->GetComponent<StatsD>();
        t.run(30);
        EXPECT_FLOAT_EQ(hero.heal, hero.healMax);
        for (const AudioEvent& e : AudioRecord::get().events()) EXPECT_NE(e.clip, "DungeonPoison");
        for (auto& go : Engine::current().objects()) {
            auto* creature = go->GetComponent<StatsD>();
            if (creature && creature != &hero) {
                EXPECT_NE(creature->target.get(), a.Player->transform()) << go->name;
            }
        }
    }
}

// Every creature standing in either dungeon notices a hero who comes near, turns on him and strikes or shoots.
TEST_F(DungeonScenes, EveryStandingCreatureEngagesTheHero) {
    for (const char* scene : {"dungeon1", "dungeon2"}) {
        std::vector<std::string> standing;
        load(scene);
        for (auto& go : Engine::current().objects()) {
            const auto* s = go->GetComponent<StatsD>();
            if (s && (s->type == StatsD::Type::normal || s->type == StatsD::Type::ghost) && !go->transform()->parent())
                standing.push_back(go->name);
        }
        ASSERT_FALSE(standing.empty());
        for (const std::string& name : standing) {
            SCOPED_TRACE(std::string(scene) + "/" + name);
            PlayerData::SetBool("sound", true);
            AdministratorDungeon& a = load(scene);
            StatsD& hero = *a.Player->GetComponent<StatsD>();
            hero.healMax = hero.heal = 1e6f;
            GameObject& creature = *GameObject::Find(name);
            hero.transform()->setPosition(creature.transform()->position() + Vector3{0, 0, -5});
            const int swings = heard("FighterSlash", name);
            for (int s = 0; s < 600 && heard("FighterSlash", name) == swings; ++s) t.step();
            EXPECT_EQ(creature.GetComponent<StatsD>()->target.get(), a.Player->transform());
            EXPECT_GT(heard("FighterSlash", name), swings);
            // His life regenerates a hundredth of its maximum every 2 s: the lowest it fell to shows the blow. A
            // caster's fireballs carry nothing before its first close blow, and clang on him instead.
            const int clangs = heard("FighterBlock", "Player");
            float lowest = hero.heal;
            for (int s = 0; s < 120; ++s, t.step()) lowest = std::min(lowest, hero.heal);
            EXPECT_TRUE(lowest < hero.healMax || heard("FighterBlock", "Player") > clangs);
        }
    }
}

// Every kind of creature either dungeon fields comes at the hero and stops, or keeps its distance until he
// walks up to it; the held attack button then wounds it.
TEST_F(DungeonScenes, TheHerosSwordStrikesEveryKindWhereItStops) {
    for (const char* scene : {"dungeon1", "dungeon2"}) {
        load(scene);
        for (const std::string& kind : zd::testing::fieldedKinds()) {
            SCOPED_TRACE(std::string(scene) + "/" + kind);
            AdministratorDungeon& a = load(scene);
            StatsD& hero = *a.Player->GetComponent<StatsD>();
            hero.healMax = hero.heal = 1e6f;
            hero.transform()->setPosition({-30, 0, -50});  // clear of the scene's own creatures
            const Vector3 post{-30, 0, -45};
            GameObject& creature = *Instantiate(*t.engine().assets().get<Template>(kind), post, Quaternion::identity());
            StatsD& foe = *creature.GetComponent<StatsD>();
            foe.number = foe.view = creature.transform();
            t.run(4);  // it comes and stops, or stands and shoots
            ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Joystick")));
            if (Vector3::Distance(creature.transform()->position(), hero.transform()->position()) > 1.9f) {
                stick(0, 1);
                for (int s = 0; s < 300 &&
                                Vector3::Distance(creature.transform()->position(), hero.transform()->position()) > 1.9f;
                     ++s)
                    t.step();
                stick(0, 0);
            }
            const float life = foe.heal;
            float lowest = life;
            ASSERT_TRUE(UI::press(object("Canvas/Bottom/Attack")));
            for (int s = 0; s < 90; ++s, t.step()) lowest = std::min(lowest, foe.heal);
            ASSERT_TRUE(UI::release(object("Canvas/Bottom/Attack")));
            EXPECT_LT(lowest, life) << Vector3::Distance(creature.transform()->position(), hero.transform()->position());
        }
    }
}

// The door opens to a hero who walks into it with the dungeon cleared, and shuts behind him once he is in,
// whichever side of the doorway he walks through and however he slants.
TEST_F(DungeonScenes, TheBossDoorShutsBehindAHeroWhoWalksIn) {
    struct Way {
        float x, slant;
    } ways[] = {{0, 0}, {-2.4f, 0}, {2.4f, 0}, {-2.4f, 0.4f}, {2.4f, -0.4f}};
    for (const char* scene : {"dungeon1", "dungeon2"}) {
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(scene) + " x " + std::to_string(w.x) + " slant " + std::to_string(w.slant));
            AdministratorDungeon& a = load(scene);
            StatsD& hero = *a.Player->GetComponent<StatsD>();
            hero.healMax = hero.heal = 1e7f;  // he stands the boss room's traps and the boss
            t.run(1.5);
            clearCreatures(hero);
            ASSERT_EQ(AdministratorDungeon::enemiesI, 0);
            auto& door = *object("BossDoor").GetComponent<BossDoor>();
            const auto* wall = door.wall->GetComponent<BoxCollider>();
            const float inside = door.wall->transform()->position().z + wall->size.z / 2 +
                                 a.Player->GetComponent<CapsuleCollider>()->radius;
            hero.transform()->setPosition({w.x, 0, 18});
            ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Joystick")));
            stick(w.slant, 1);
            bool opened = false;
            for (int s = 0; s < 300 && (!opened || door.openB); ++s) {
                t.step();
                opened = opened || door.openB;
            }
            EXPECT_TRUE(opened);
            EXPECT_FALSE(door.openB);
            EXPECT_TRUE(door.wall->activeSelf());
            EXPECT_GT(hero.transform()->position().z, inside);
            stick(0, 0);
            t.run(1);
            EXPECT_GT(hero.transform()->position().z, inside - 0.01f);
        }
    }
}

// The spawners fill each dungeon a second in; once every creature is down the door lets the hero into the
// boss room, restored, and shuts behind him.
TEST_F(DungeonScenes, TheSpawnersFillTheDungeonAndTheClearedDungeonsDoorLetsTheHeroIn) {
    for (const char* scene : {"dungeon1", "dungeon2"}) {
        SCOPED_TRACE(scene);
        PlayerData::SetBool("sound", true);
        Variables::levelDungeon = 10;
        AdministratorDungeon& a = load(scene);
        // Counts over the whole record, which nothing in this test clears between the two
        // dungeons. The checks therefore compare with a count taken just before the event.
        auto heard = [](const std::string& clip) {
            int n = 0;
            for (const AudioEvent& e : AudioRecord::get().events()) n += e.clip == clip;
            return n;
        };
        // Taken before the spawners act, so their share can be told apart: with nine standing and
        // three spawned, the counter must read twelve.
        const int standing = AdministratorDungeon::enemiesI;
        t.run(1.5);
        int spawned = 0;
        // created() is null for a spawner that made nothing, and such a spawner adds 0.
        // BossSpawner is left out of the list because the boss is not part of the enemy count.
        for (const char* name : {"Spawner1", "Spawner2", "Spawner3", "Spawner4", "SpawnerS1"})
            spawned += object(name).GetComponent<spawnerD>()->created() != nullptr;
        EXPECT_EQ(AdministratorDungeon::enemiesI, standing + spawned);
        const StatsD* boss = object("BossSpawner").GetComponent<spawnerD>()->created();
        ASSERT_TRUE(boss);
        EXPECT_THAT(boss->gameObject()->name, ::testing::StartsWith("BossD2"));

        StatsD& hero = *a.Player->GetComponent<StatsD>();
        auto& door = *object("BossDoor").GetComponent<BossDoor>();
        // First visit to the door, with creatures still alive: being there is not enough to open
        // it.
        hero.transform()->setPosition({0, 0, 22});
        t.step(2);
        EXPECT_FALSE(door.openB);  // creatures remain
        // Steps away from the door so that the later move to 22 is a new arrival and not a
        // continued stay.
        hero.transform()->setPosition({0, 0, 18});
        t.step(2);
        for (auto& go : Engine::current().objects()) {
            auto* creature = go->GetComponent<StatsD>();
            // The boss is spared, and the counter must still reach zero. The door depends on the
            // other creatures only, as the boss waits behind it.
            if (!creature || creature->type == StatsD::Type::player || creature->type == StatsD::Type::boss) continue;
            creature->readyA = false;
            creature->takeDamage(1e6f, 1, 0, hero.transform(), {});
        }
        ASSERT_EQ(AdministratorDungeon::enemiesI, 0);
        // One point of life makes the door's healing visible: a hero already at full life would
        // pass the check below without it.
        hero.heal = 1;
        const int opened = heard("BossDoorOpen");
        hero.transform()->setPosition({0, 0, 22});
        t.step(2);
        EXPECT_TRUE(door.openB);
        EXPECT_FALSE(door.wall->activeSelf());
        EXPECT_FLOAT_EQ(hero.heal, hero.healMax);
        EXPECT_EQ(a.Player->GetComponent<playerControllerD>()->ray, 4);
        EXPECT_EQ(heard("BossDoorOpen"), opened + 1);
        hero.healMax = hero.heal = 1e7f;  // he stands the boss room's traps and the boss from here on
        // The leaf needs time to turn. Open is checked as at least 180 degrees, and shut, further
        // down, as back at 90 with a hundredth allowed for rounding.
        t.run(2.5);
        EXPECT_GE(door.door1->transform()->eulerAngles().y, 180);
        // Past the doorway and inside the room: this position shuts the door, puts the wall back
        // and switches the trap on.
        hero.transform()->setPosition({0, 0, 25.5});
        t.step(2);
        EXPECT_FALSE(door.openB);
        EXPECT_TRUE(door.wall->activeSelf());
        EXPECT_TRUE(object("BossRoom").GetComponent<BossDoorCl>()->trap->activeSelf());
        t.run(2.5);
        EXPECT_LE(door.door1->transform()->eulerAngles().y, 90.01f);
        // The room's traps: a volley within 10 s and a wave of eight pools within 7.
        const int shots = heard("FighterSlash");
        // The search stops at the first frame that shows any pool and counts in that same frame,
        // so the eight must appear together. Ten names are tried, so a ninth or tenth pool would
        // fail the check.
        int pools = 0;
        for (int s = 0; s < 300 && pools == 0; ++s) {
            t.step();
            for (int k = 1; k <= 10; ++k) pools += UI::find("BossTraps/Pool" + std::to_string(k)) != nullptr;
        }
        EXPECT_EQ(pools, 8);
        // The volley may come during the wait for the pools or in these 8 s, so the count starts
        // before both. At least four is asked because more shots can fall in that time.
        t.run(8);
        EXPECT_GE(heard("FighterSlash"), shots + 4);
    }
}

// The level objects of each dungeon: the pool on the way in, the fogs that reveal the inner halls with their
// bow traps and close the entrance behind, the section drawn at random, the water, the boss room's traps.
TEST_F(DungeonScenes, EachDungeonsPoolFogsSectionWaterAndBossRoomTrapsAct) {
    for (const char* scene : {"dungeon1", "dungeon2"}) {
        SCOPED_TRACE(scene);
        PlayerData::SetBool("sound", true);
        AdministratorDungeon& a = load(scene);
        auto heard = [](const std::string& clip) {
            int n = 0;
            for (const AudioEvent& e : AudioRecord::get().events()) n += e.clip == clip;
            return n;
        };
        Transform* hero = a.Player->transform();
        const int poisons = heard("DungeonPoison");
        hero->setPosition({0, 0, -28});
        t.run(3.2);
        EXPECT_EQ(heard("DungeonPoison"), poisons + 1);
        EXPECT_TRUE(object("Pond/Surface").activeSelf());
        // The draw is random, so the test does not ask which pillar stands, only that exactly one
        // of the four does.
        int pillars = 0;
        for (int k = 1; k <= 4; ++k) pillars += object("Section").transform()->Find("Pillar" + std::to_string(k))->gameObject()->activeSelf();
        EXPECT_EQ(pillars, 1);

        hero->setPosition({0, 0, -12});
        t.step(2);
        EXPECT_TRUE(object("InnerHall1").activeSelf());
        EXPECT_TRUE(object("InnerHall2").activeSelf());
        t.run(0.5);
        EXPECT_GE(heard("FighterSlash"), 2);  // each inner hall's trap shot as it came on
        // Looked up while the hall is still shown, so that the check after it is hidden needs no
        // search for an inactive object.
        GameObject& entrance = object("EntranceHall");
        hero->setPosition({0, 0, -6});
        t.step(2);
        EXPECT_FALSE(entrance.activeSelf());
        // The fourth byte is the opacity. The fog behind the hero must be fully black after two
        // frames, while the one ahead gets 5 s to fade to fully clear.
        EXPECT_EQ(object("FogBehind/Fog").GetComponent<Renderer>()->material()->color, Color::bytes(0, 0, 0, 255));
        t.run(5);
        EXPECT_EQ(object("FogAhead/Fog1").GetComponent<Renderer>()->material()->color, Color::bytes(0, 0, 0, 0));
        EXPECT_FALSE(object("Section").transform()->Find("Scaffold1")->gameObject()->activeSelf());
    }
}

TEST_F(DungeonScenes, TheBossFallsAndThePanelLeadsHome) {
    // Chosen so that the win's experience crosses a level: 5 becomes 6, and 50 is carried over
    // instead of the count restarting at zero.
    PlayerData::SetInt("playerLevel", 5);
    PlayerData::SetFloat("exp", 480);
    PlayerData::SetInt("gems", 100);
    AdministratorDungeon& a = load("dungeon1");
    t.step(2);  // the boss room's spawner creates its boss on the next frame
    StatsD& boss = *GameObject::Find("BossSpawner")->GetComponentInChildren<StatsD>();
    EXPECT_EQ(boss.type, StatsD::Type::boss);
    boss.readyA = false;
    boss.takeDamage(1e6f, 1, 0, a.Player->transform(), {});
    t.run(14);
    EXPECT_EQ(PlayerData::GetInt("playerLevel"), 6);
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("exp"), 50);
    // The gem reward is not assumed: whatever was added to the starting 100 must equal the number
    // on the panel.
    EXPECT_EQ(std::to_string(PlayerData::GetInt("gems") - 100), a.textReward->text);
    EXPECT_EQ(*PlayerData::GetString("chest3"), "1");
    ASSERT_TRUE(UI::tap(object("Canvas/Win/Resources/Home")));
    ASSERT_TRUE(LoadingPanel::lastLoad);
    EXPECT_EQ(LoadingPanel::lastLoad->scene, "CityA");
    // The city's scene comes with the city; until then its request is the only fault.
    t.step(3);
    for (const std::string& fault : t.faults()) EXPECT_THAT(fault, ::testing::HasSubstr("scenes/CityA.json"));
    // Switches off the fixture's own demand for a run without faults, since the loop above has
    // already checked each fault against the one that is expected.
    expectNoFaults = false;
}

}  // namespace
