// Castles, attack columns, doors and taverns: the sortie and recall by the threat distance, the arrows'
// range, the queued replacements, the two captures' timelines, the offensives' targets and the doors.
#include <map>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/Arrow.h"
#include "combat/MainAI.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/Door.h"
#include "raid/MainArmy.h"
#include "raid/Tavern.h"
#include "raid/Warriors.h"

using namespace zd;
using ::testing::ElementsAre;
using zd::testing::TempDir;

namespace {

// A fighter that walks to its post and fights: a knight of the foes' or a korlan of the player's.
std::string fighter(const std::string& name, const std::string& tag, const std::string& foes) {
    // The "object" wrapper holds one template whose components include everything a unit needs to
    // walk and fight; its 100 heal is what a killing blow in these tests has to exceed. The tag is
    // the unit's own side and Foes the side it fights, so the two must differ.
    return R"({"object": {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider", "radius": 0.4},
        {"type": "NavMeshAgent"}, {"type": "Animator"}, {"type": "AudioSource"},
        {"type": "Stats", "Foes": ")" +
           foes + R"(", "heal": 100, "damage": 5},
        {"type": "Powers"}, {"type": "oneHandAI"}]}})";
}

// Builds a JSON array of quoted names numbered from zero: list("Keep/Post", 2) gives
// ["Keep/Post0", "Keep/Post1"]. The comma goes before each entry but the first, and n = 0 gives an
// empty array.
std::string list(const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + "\"" + prefix + std::to_string(i) + "\"";
    return "[" + out + "]";
}

// Every entry starts with a comma and a space, so the text can follow children already written; a
// caller whose array starts with it must cut those two characters. The objects stand 1.5 apart in
// x from -8, so 24 posts run from -8 to 26.5, all at the given z.
std::string children(const std::string& prefix, int n, const std::string& z) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += ", {\"name\": \"" + prefix + std::to_string(i) + "\", \"position\": [" + std::to_string(i * 1.5 - 8) +
               ", 0, " + z + "]}";
    return out;
}

// A castle at x, z: its door 3 in front, its rally point 8 in front, sortie posts 6 in front.
std::string castle(const std::string& name, float x, float z) {
    // References inside the castle are written as paths under its own name, such as Keep/Door. A
    // scene with four castles holds four objects named Door, and a bare name could not tell them
    // apart.
    const std::string p = name + "/";
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [
        {"type": "Castel", "cooldown": 1.5, "damage": 10, "zidadoz": 0, "dispenser": ")" +
           p + R"(Dispenser",
         "arrows": "ArrowT", "ArmyPrefab": "Column", "BannerA": ")" +
           p + R"(BannerA", "BannerB": ")" + p + R"(BannerB", "Fire": ")" + p +
           R"(Fire", "fireAudio": "Click", "slash": "Click", "horn": "RaidCoins",
         "door": ")" +
           p + R"(Door", "Army": ")" + p + R"(Rally", "numbers": )" + list(p + "Post", 24) + R"(, "views": )" +
           list(p + "View", 6) + R"(},
        {"type": "SphereCollider", "isTrigger": true, "radius": 25}, {"type": "AudioSource"}],
      "children": [
        {"name": "Door", "position": [0, 0, 3], "components": [
            {"type": "BoxCollider", "size": [2, 2, 1], "center": [0, 1, 0]},
            {"type": "Door", "castel": ")" +
           name + R"(", "owner": 0}]},
        {"name": "Rally", "position": [0, 0, 8]}, {"name": "Dispenser", "position": [0, 6, 0]},
        {"name": "BannerA"}, {"name": "BannerB", "active": false}, {"name": "Fire", "active": false})" +
           children("Post", 24, "6") + children("View", 6, "40") + "]}";
}

// The scene has an administrator with its canvas, the hero, a tavern, the troop roster and then
// the given castles. Both knight lists name the template Kn and all seven zidadoz lists name Ko,
// so counting objects called Kn finds each knight whichever type was picked.
std::string scene(const std::vector<std::string>& castles) {
    std::string roster = R"({"type": "Warriors", "knightsType1Ad": ["Kn"], "knightsType2Ad": ["Kn"])";
    for (int t = 1; t <= 7; ++t) roster += ", \"zidadozType" + std::to_string(t) + "Ad\": [\"Ko\"]";
    roster += "}";
    // The hero starts at z 200, at least 100 from every castle used here and over 200 from the
    // tavern, so nothing reacts to him until a test moves him. The tavern at x 100 is likewise 40
    // or more from the nearest castle.
    std::string out = R"({"objects": [
      {"name": "Admin", "components": [{"type": "AdministratorRansak", "PlayerB": "Hero", "CameraStr": "CameraStr",
        "CameraPlayer": "CameraPlayer",
        "textPlaces": "Canvas/Places", "textDefenders": "Canvas/Defenders", "textAttackers": "Canvas/Attackers",
        "guiCastel": "Canvas/Castle", "textCastel": "Canvas/Castle/Text", "bottonAttackCastel": "Canvas/Castle/Attack",
        "bottonEnterCastel": "Canvas/Castle/Enter", "bottonReadyCastel": "Canvas/Castle/Ready",
        "guiTavern": "Canvas/Tavern", "textTavern": "Canvas/Tavern/Text", "bottonEnterTavern": "Canvas/Tavern/Enter",
        "bottonReadyTavern": "Canvas/Tavern/Ready", "ButtonGps": "Canvas/Gps",
        "guiMain": "Canvas/Top", "guiMainB": "Canvas/Bottom", "Life": "Canvas/Life", "Energy": "Canvas/Energy"}, {"type": "AudioSource"}]},
      {"name": "CameraStr", "position": [0, 26, 0]},
      {"name": "CameraPlayer", "active": false},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Top", "components": [{"type": "RectTransform"}]},
        {"name": "Bottom", "components": [{"type": "RectTransform"}]},
        {"name": "Places", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Life", "components": [{"type": "RectTransform"}]},
        {"name": "Gps", "components": [{"type": "RectTransform"}]},
        {"name": "Energy", "components": [{"type": "RectTransform"}]},
        {"name": "Defenders", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Attackers", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Castle", "active": false, "components": [{"type": "RectTransform"}], "children": [
          {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Attack", "active": false}, {"name": "Enter", "active": false}, {"name": "Ready", "active": false}]},
        {"name": "Tavern", "active": false, "components": [{"type": "RectTransform"}], "children": [
          {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Enter", "active": false}, {"name": "Ready", "active": false}]}]},
      {"name": "Hero", "tag": "TeamB", "position": [0, 0, 200], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider"},
        {"type": "Stats", "Foes": "TeamA", "heal": 1000, "Commander": 6, "rank": 2}, {"type": "Powers"}]},
      {"name": "TavernSpot", "position": [100, 0, 0], "components": [{"type": "Tavern", "door": "TavernSpot/Door",
        "Army": "TavernSpot/Out"}], "children": [{"name": "Door", "components": [
          {"type": "Door", "tavern": "TavernSpot", "owner": 1}]}, {"name": "Out", "position": [0, 0, 4]}]},
      {"name": "Roster", "components": [)" +
                      roster + "]}";
    // The fixed objects come first, so each castle can be put behind a comma and an empty list of
    // castles still gives valid JSON.
    for (const std::string& c : castles) out += ",\n" + c;
    return out + "]}";
}

// Both statics are set up on the first call only, so the files are written once and shared by all
// the tests. The lambda reaches the directory without a capture because it is static too. A test
// that changed these files would change them for the tests after it.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        d.write("templates/Kn.json", fighter("Kn", "TeamA", "TeamB"));
        d.write("templates/Ko.json", fighter("Ko", "TeamB", "TeamA"));
        d.write("templates/ArrowT.json", R"({"object": {"name": "ArrowT", "components": [{"type": "Arrow"},
            {"type": "ArrowHit", "enabled": false}]}})");
        // The posts open the children array here, so substr(2) drops their leading comma and
        // space; the views follow the posts and keep theirs.
        d.write("templates/Column.json", R"({"object": {"name": "Column", "components": [{"type": "NavMeshAgent"},
            {"type": "Army", "numbers": )" + list("Column/Post", 24) +
                                             R"(, "views": )" + list("Column/View", 6) + R"(}], "children": [)" +
                                             children("Post", 24, "-2").substr(2) + children("View", 6, "30") + "]}}");
        // The castles use RaidCoins for the horn and Click for their other sounds, so counting
        // RaidCoins events counts horns alone.
        d.write("assets/AudioClip.json", R"({"Click": {"length": 0.2}, "RaidCoins": {"length": 0.5}})");
        d.write("scenes/OneCastle.json", scene({castle("Keep", 0, 0)}));
        // The order written here is the order the castle list is later checked against. Seen from
        // Launcher at z -150, Near is 90 away, Middle about 162 and Far 250.
        d.write("scenes/Castles.json", scene({castle("Launcher", 0, -150), castle("Near", 0, -60),
                                              castle("Middle", 60, 0), castle("Far", 0, 100)}));
        return true;
    }();
    return d;
}

// Fixture over the shared files. A test calls open before anything else, as admin and hero are
// null until then.
class CastelTest : public zd::testing::EngineTest {
protected:
    CastelTest() : EngineTest(content().options()) {}
    void TearDown() override {
        EngineTest::TearDown();
        // Castle lists, columns and flags are static members and outlive the engine of one test,
        // so they are reset here or the next test would start with them. MainArmy has a reset of
        // its own.
        zd::testing::resetGameStatics();
        MainArmy::resetStatics();
    }

    // Garrison of 6 and sortie of 6 (army size 6 on difficulty 1).
    void open(const char* name = "OneCastle", int armySize = 6) {
        // The settings go in before the scene loads, so that the castles find them when they work
        // out their garrison: an army size of 6 gives a maxWarriors of 6.
        PlayerData::SetInt("AarmySize", armySize);
        PlayerData::SetInt("playerLevel", 1);
        PlayerData::SetInt("AknightsLevel", 0);
        PlayerData::SetString("AkorlansLevels", "1,0,0,0,0,0,0");
        Variables::cityD = "A";
        Variables::difficulty = 1;
        t.engine().loadScene(name);
        t.step(3);  // the roster's templates are in
        // Fetched anew on every open, because a test that loops over cases loads the scene again.
        // Pointers and references taken from the scene before that must not be used afterwards.
        admin = AdministratorRansak::admin;
        admin->preparingAttack = false;  // the schedule is tested on its own
        hero = admin->PlayerB->transform();
    }
    // The name must belong to an object in the loaded scene that has the component, since both
    // pointers are followed unchecked.
    Castel& castel(const char* name = "Keep") { return *t.engine().find(name)->GetComponent<Castel>(); }
    std::string text(const char* name) { return t.engine().find(name)->GetComponent<Text>()->text; }
    // Counts the plays of one clip recorded since the audio record was last cleared, so a test
    // interested in a later stretch clears the record first.
    int sounds(const std::string& clip) {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events())
            if (e.clip == clip) ++n;
        return n;
    }
    // Objects that are no longer alive may still be listed, so they are left out by asking
    // alive().
    int count(const std::string& name) {
        int n = 0;
        for (const auto& go : t.engine().objects())
            if (go->name == name && go->alive()) ++n;
        return n;
    }
    // Makes a castle the player's as a capture leaves it, without the capture's waits.
    void own(Castel& c) {
        // The castle moves from one list to the other, and its side, its foes and the count of
        // places change with it, as these have to agree. Garrison, banners and the defenders'
        // count stay as they were. A second call for the same castle would list and count it
        // twice.
        std::erase_if(AdministratorRansak::CastelA, [&](const Ref<Castel>& e) { return e.get() == &c; });
        AdministratorRansak::CastelB.push_back(&c);
        c.Team = "TeamB";
        c.Foes = "TeamA";
        AdministratorRansak::placesB += 1;
    }
    // A million is far above the 100 of a fighter and the 1000 of the hero, so a single hit kills
    // either.
    void kill(Stats& s) { s.takeDamage(1e6f, 0, 0, nullptr, {}); }

    AdministratorRansak* admin = nullptr;
    Transform* hero = nullptr;
};

TEST_F(CastelTest, AHeroWithinThirtySortiesOneEvery0p8SecondsAndBeyondItTheyWalkHome) {
    open();
    Castel& c = castel();
    EXPECT_EQ(c.maxWarriors, 6);
    EXPECT_EQ(c.warriorsIn, 6);
    EXPECT_EQ(text("Places"), "0/1");
    // The castle stands at the origin, so the hero's x is his distance from it. At 30.1 he is just
    // outside the threat distance, and at exactly 30 further down he is inside it.
    hero->setPosition({30.1f, 0, 0});
    t.run(2);
    EXPECT_EQ(c.state, Castel::State::Idle);
    EXPECT_TRUE(c.warriors.empty());

    c.warriorsIn = c.maxWarriors = 4;  // a sortie of 6 with 4 inside, and nothing to refill
    hero->setPosition({30, 0, 0});
    // Notes the time of each step in which the list of warriors grew. Five seconds are ample: a
    // fifth unit would follow 3.2 s after the first, so stopping at four comes from the empty
    // garrison and not from the end of the loop.
    std::vector<double> out;
    const double start = Time::time;
    while (Time::time < start + 5) {
        const std::size_t before = c.warriors.size();
        t.step();
        if (c.warriors.size() > before) out.push_back(Time::time);
    }
    EXPECT_EQ(c.state, Castel::State::Combat);
    ASSERT_EQ(out.size(), 4u);
    // The tolerance allows for exits falling on a step of the engine and not on the exact moment.
    for (std::size_t k = 1; k < out.size(); ++k) EXPECT_NEAR(out[k] - out[k - 1], 0.8, 0.02);
    EXPECT_EQ(c.warriorsIn, 0);
    EXPECT_EQ(sounds("RaidCoins"), 0);  // the horn plays only with sound on
    for (const Ref<Stats>& w : c.warriors) {
        EXPECT_EQ(w->Commander, Stats::Command::castel);
        EXPECT_EQ(w->command.get(), c.gameObject());
        EXPECT_TRUE(w->CompareTag("TeamA"));
    }

    hero->setPosition({30.1f, 0, 0});
    // The recall is due within about half a second of the hero stepping out of reach, hence 0.6 s.
    t.run(0.6);
    EXPECT_EQ(c.state, Castel::State::Idle);
    // A unit's number is the place it walks to. Pointing it at the castle's door is the whole
    // recall: the units walk there and the door takes them in.
    for (const Ref<Stats>& w : c.warriors) EXPECT_EQ(w->number.get(), c.door.get());
    t.run(8);
    EXPECT_TRUE(c.warriors.empty());
    // Each returning unit leaves the map and is added to the garrison again, so the four sent out
    // are the four inside and no knight object remains.
    EXPECT_EQ(c.warriorsIn, 4);
    EXPECT_EQ(count("Kn"), 0);
}

TEST_F(CastelTest, ArrowsReachTwentyAndNoFarther) {
    // Both distances lie inside the threat distance of 30, so the castle goes into combat either
    // way and only the arrows' shorter reach separates the cases.
    struct Case {
        float at;
        bool shot;
    };
    // Kept outside the loop so that an arrow counted once is never counted again, neither in a
    // later step nor in the second case.
    std::vector<Ref<Arrow>> launched;
    for (const Case& k : {Case{20, true}, Case{20.5f, false}}) {
        SCOPED_TRACE(k.at);
        open();
        Castel& c = castel();
        c.warriorsIn = 0;               // no sortie in the way
        EXPECT_FLOAT_EQ(c.damage, 10);  // knights' level 0
        hero->setPosition({k.at, 0, 0});
        // The hero is made the only entry of TeamB, which leaves the target check below one
        // possible answer.
        AdministratorRansak::TeamB = {hero};
        // In combat from 0.5 s; an arrow every 1.5 s.
        int shots = 0;
        Ref<Arrow> first;
        // Three shots would need 0.5 + 2 * 1.5 = 3.5 s, so 3.1 s has room for two and no more.
        for (double end = Time::time + 3.1; Time::time < end;) {
            t.step();
            for (const auto& go : t.engine().objects()) {
                Arrow* a = go->alive() && go->name == "ArrowT" ? go->GetComponent<Arrow>() : nullptr;
                if (!a || std::find(launched.begin(), launched.end(), Ref<Arrow>(a)) != launched.end()) continue;
                launched.push_back(a);
                if (!first) first = a;
                ++shots;
            }
        }
        EXPECT_EQ(c.state, Castel::State::Combat);
        EXPECT_EQ(shots, k.shot ? 2 : 0);
        if (k.shot) {
            // A Ref turns empty once its object is gone, so this check has to stand before the
            // reads that follow it.
            ASSERT_TRUE(first);
            EXPECT_EQ(first->target.get(), hero);
            EXPECT_FLOAT_EQ(first->damage, 10);
            EXPECT_EQ(first->origin.get(), c.transform());
            // The castle itself shoots: the arrow carries the castle as its origin and has no
            // archer.
            EXPECT_FALSE(first->archer);
        }
    }
}

TEST_F(CastelTest, DefendersFallingTogetherAreReplacedHalfASecondApart) {
    open();
    Castel& c = castel();
    hero->setPosition({29, 0, 0});
    // Six units 0.8 s apart take 4 s from first to last, and combat starts after about 0.5 s, so
    // all are out by 6 s.
    t.run(6);
    ASSERT_EQ(c.warriors.size(), 6u);
    // One unit inside for each of the three about to fall, so the garrison runs out exactly with
    // the last replacement.
    c.warriorsIn = 3;
    // The pointers are copied before the first kill, because the castle's own list may change as
    // its units die and the indexes would then mean other units.
    std::vector<Stats*> fallen = {c.warriors[0], c.warriors[1], c.warriors[2]};
    for (Stats* s : fallen) kill(*s);
    const double died = Time::time;
    // Each death adds 0.5 s to the castle's queue and waits for the total reached: 0.5, 1.0 and
    // 1.5 s for three deaths in the same moment. Each replacement takes its own 0.5 s off again,
    // so the queue ends at 0.
    EXPECT_FLOAT_EQ(c.time, 1.5f);
    std::vector<double> came;
    int in = c.warriorsIn;
    while (Time::time < died + 2) {
        t.step();
        // A replacement shows as a drop in the garrison. The list of warriors is no good measure
        // here, as the fallen leave it and the new ones join it.
        if (c.warriorsIn < in) came.push_back(Time::time - died);
        in = c.warriorsIn;
    }
    ASSERT_EQ(came.size(), 3u);
    EXPECT_NEAR(came[0], 0.5, 0.02);
    EXPECT_NEAR(came[1], 1.0, 0.02);
    EXPECT_NEAR(came[2], 1.5, 0.02);
    EXPECT_FLOAT_EQ(c.time, 0);
    t.run(0.1);
    EXPECT_EQ(c.warriors.size(), 6u);
    // Queued behind twenty others, a replacement outlasts the fallen unit's body (removed after 10 s) and
    // still comes, and gives its delay back.
    c.time = 10;
    c.warriorsIn = 1;
    kill(*c.warriors[0]);
    // With 10 s already queued this death waits 10.5 s. The garrison is checked at 10.4 s, when
    // nothing may have come, and at 10.6 s, when the one unit inside has left.
    t.run(10.4);
    EXPECT_EQ(c.warriorsIn, 1);
    t.run(0.2);
    EXPECT_EQ(c.warriorsIn, 0);
    // Back to 10 and not to 0: a replacement gives back only the 0.5 s it added itself.
    EXPECT_FLOAT_EQ(c.time, 10);
}

TEST_F(CastelTest, CapturesTakeTheirTimeAndLeaveOneIdleLoop) {
    // The field byPlayer says who takes the castle. The times are seconds from the start of the
    // capture: banners is when the flags swap and done is when the castle leaves the Changing
    // state.
    struct Case {
        bool byPlayer;
        double fire, banners, done;
    };
    for (const Case& k : {Case{true, 0, 4, 7.5}, Case{false, 0, 4, 12}}) {
        SCOPED_TRACE(k.byPlayer);
        open();
        Castel& c = castel();
        // Foes can only take a castle the player holds, so it is handed to him first and the
        // defenders' count brought up to date, since own does not touch that count.
        if (!k.byPlayer) {
            own(c);
            admin->updateDeffenders(0);
        }
        const int defenders = AdministratorRansak::defenders;
        // One unit inside and a sortie of one: when that unit falls, nobody is left to replace it,
        // and this is what starts the capture.
        c.warriorsIn = 1;
        c.warriorsOut = 1;
        // The threat: the hero for the foes' castle, a column for the player's.
        Ref<Army> column;
        if (k.byPlayer) {
            hero->setPosition({25, 0, 0});
        } else {
            // A bare Army without units is enough of a threat to a castle of the player's; at 25
            // it is well inside the threat distance.
            GameObject* go = t.create("Raiders");
            go->transform()->setPosition({25, 0, 0});
            column = go->AddComponent<Army>();
            AdministratorRansak::Armies.push_back(column.get());
        }
        t.run(1.5);
        ASSERT_EQ(c.warriors.size(), 1u);
        kill(*c.warriors[0]);
        t.run(0.5);  // the replacement finds nobody to send
        ASSERT_EQ(c.state, Castel::State::Changing);
        // The side has changed already at this point, while the state is still Changing. A change
        // of Team therefore marks the start of a capture, not its end.
        const double began = Time::time;
        EXPECT_TRUE(c.Fire->activeSelf());
        EXPECT_EQ(c.Team, k.byPlayer ? "TeamB" : "TeamA");
        // The banners are looked at 3.95 s and 4.05 s into the capture, on either side of their 4
        // s. BannerA shows before the swap in both cases, since own leaves the banners alone.
        t.run(k.banners - 0.05);
        EXPECT_EQ(c.BannerA->activeSelf(), true);
        t.run(0.1);
        EXPECT_EQ(c.BannerA->activeSelf(), !k.byPlayer);
        EXPECT_EQ(c.BannerB->activeSelf(), k.byPlayer);
        // This reaches 7.05 s, when the fire must be out although neither capture is finished.
        t.run(3);
        EXPECT_FALSE(c.Fire->activeSelf());
        while (c.state == Castel::State::Changing && Time::time < began + 20) t.step();
        EXPECT_NEAR(Time::time - began, k.done, 0.02);
        // A captured castle starts again with two units inside. The defenders' count follows the
        // player's castles only, so his capture adds these two and the foes' capture does not.
        EXPECT_EQ(c.warriorsIn, 2);
        EXPECT_EQ(c.Foes, k.byPlayer ? "TeamA" : "TeamB");
        EXPECT_EQ(text("Places"), k.byPlayer ? "1/1" : "0/1");
        // The player's castle lost its defender before it fell.
        EXPECT_EQ(AdministratorRansak::defenders, k.byPlayer ? defenders + 2 : defenders - 1);
        EXPECT_EQ(AdministratorRansak::CastelB.size(), k.byPlayer ? 1u : 0u);
        EXPECT_EQ(AdministratorRansak::CastelA.size(), k.byPlayer ? 0u : 1u);
        // One idle loop: the next threat starts one sortie, with one horn.
        AudioRecord::get().clear();
        // The horn is silent with sound off, so it is switched on to be counted. It is switched
        // off again at the end of the case.
        AdministratorRansak::sound = true;
        c.warriorsIn = 1;
        // The castle has changed sides, so the threat changes too: a column now troubles the
        // player's castle and the hero the foes'.
        if (k.byPlayer) {
            GameObject* go = t.create("Raiders");
            go->transform()->setPosition({25, 0, 0});
            AdministratorRansak::Armies.push_back(go->AddComponent<Army>());
        } else {
            hero->setPosition({25, 0, 0});
        }
        t.run(1);
        EXPECT_EQ(c.state, Castel::State::Combat);
        // A second idle loop left over from the capture would answer the same threat as well and
        // give a count of two.
        EXPECT_EQ(sounds("RaidCoins"), 1);
        AdministratorRansak::sound = false;
        zd::testing::resetGameStatics();
    }
}

}  // namespace

namespace {

TEST_F(CastelTest, DoorsLetInWhatBelongsThere) {
    // One row is one unit touching the door of the castle Keep, whose garrison is set to 3 before
    // the touch.
    struct Case {
        const char* what;
        const char* castleTeam;
        Castel::State state;
        const char* tag;
        Stats::Command command;
        bool ownCastle;  // the unit's command is this castle
        bool gone;       // the unit left the map
        int warriorsIn;  // the castle's garrison afterwards (from 3)
    };
    // A unit gets in only if it is of the castle's side and either retreats or is this castle's
    // own sortie unit while the castle is calm. A foes' unit then adds one to the garrison, 3 to
    // 4; a unit of the player's leaves the map without adding to it.
    const Case cases[] = {
        {"sortie unit, castle calm", "TeamA", Castel::State::Idle, "TeamA", Stats::Command::castel, true, true, 4},
        {"sortie unit, castle fighting", "TeamA", Castel::State::Combat, "TeamA", Stats::Command::castel, true, false,
         3},
        {"another castle's unit", "TeamA", Castel::State::Idle, "TeamA", Stats::Command::castel, false, false, 3},
        {"attacker entering", "TeamA", Castel::State::Combat, "TeamA", Stats::Command::retreat, false, true, 4},
        {"player's army entering", "TeamB", Castel::State::Combat, "TeamB", Stats::Command::retreat, false, true, 3},
        {"foe at the door", "TeamA", Castel::State::Idle, "TeamB", Stats::Command::retreat, false, false, 3},
        {"column unit marching", "TeamA", Castel::State::Idle, "TeamA", Stats::Command::army, false, false, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open();
        Castel& c = castel();
        c.Team = k.castleTeam;
        c.state = k.state;
        c.warriorsIn = 3;
        GameObject* go = t.create("Unit");
        go->tag = k.tag;
        Stats* unit = go->AddComponent<Stats>();
        unit->Commander = k.command;
        unit->command = k.ownCastle ? c.gameObject() : t.create("Elsewhere");
        // The Ref becomes empty when the unit is destroyed and so tells whether it left the map;
        // the plain pointer cannot tell and must not be used after the step.
        Ref<Stats> kept = unit;
        // The touch is called directly, so the result depends on the door's decision alone and not
        // on a walk or a collision. The step after it lets a removal take effect.
        c.door->gameObject()->GetComponent<Door>()->touched(*unit);
        t.step();
        EXPECT_EQ(!kept, k.gone);
        EXPECT_EQ(c.warriorsIn, k.warriorsIn);
        zd::testing::resetGameStatics();
    }
}

TEST_F(CastelTest, TheHeroGoesInOnlyWhereAndWhenHeMay) {
    // Each refusal differs from an entry that works in one respect only, so a failing row points
    // at the condition that broke.
    struct Case {
        const char* what;
        bool tavern;
        const char* castleTeam;
        Castel::State state;
        bool creating;
        bool columnNear;
        bool enters;
    };
    const Case cases[] = {
        {"his calm castle", false, "TeamB", Castel::State::Idle, false, false, true},
        {"his castle fighting", false, "TeamB", Castel::State::Combat, false, false, false},
        {"a foe's castle", false, "TeamA", Castel::State::Idle, false, false, false},
        {"while the army comes out", false, "TeamB", Castel::State::Idle, true, false, false},
        {"the tavern", true, "TeamA", Castel::State::Idle, false, false, true},
        {"the tavern with a column near", true, "TeamA", Castel::State::Idle, false, true, false},
        {"the tavern while the army comes out", true, "TeamA", Castel::State::Idle, true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open();
        Castel& c = castel();
        if (std::string(k.castleTeam) == "TeamB") own(c);
        c.state = k.state;
        MainArmy::creating = k.creating;
        Tavern& tavern = *t.engine().find("TavernSpot")->GetComponent<Tavern>();
        if (k.columnNear) {
            GameObject* go = t.create("Raiders");
            // The tavern stands at (100, 0, 0), which puts the column 29.9 away, just inside the
            // distance that closes it.
            go->transform()->setPosition({100, 0, 29.9f});
            AdministratorRansak::Armies.push_back(go->AddComponent<Army>());
        }
        Door& door =
            k.tavern ? *tavern.door->gameObject()->GetComponent<Door>() : *c.door->gameObject()->GetComponent<Door>();
        door.touched(*admin->PlayerB->GetComponent<Stats>());
        EXPECT_EQ(AdministratorRansak::In, k.enters);
        // Inside a building the hero's object is inactive, while In is set both on the
        // administrator and on the building he entered.
        EXPECT_EQ(admin->PlayerB->activeSelf(), !k.enters);
        EXPECT_EQ(k.tavern ? tavern.In : c.In, k.enters);
        if (k.enters) {
            // Entering records the building in one of the two clicked references and leaves the
            // other null, so only one panel can belong to him.
            EXPECT_EQ(AdministratorRansak::clickedCastel.get(), k.tavern ? nullptr : &c);
            EXPECT_EQ(AdministratorRansak::clickedTavern.get(), k.tavern ? &tavern : nullptr);
            admin->exit();
            EXPECT_FALSE(k.tavern ? tavern.In : c.In);
        }
        // Cleared by hand because the next case opens its scene before it sets the flag, and would
        // otherwise load with the army still coming out.
        MainArmy::creating = false;
        zd::testing::resetGameStatics();
    }
}

// First two seconds with no column, in which the hero must stay, then one at exactly 30, which
// still counts as near. He has to be out just over a second later.
TEST_F(CastelTest, ATavernPutsTheHeroOutWhenAColumnComes) {
    open();
    Tavern& tavern = *t.engine().find("TavernSpot")->GetComponent<Tavern>();
    tavern.door->gameObject()->GetComponent<Door>()->touched(*admin->PlayerB->GetComponent<Stats>());
    ASSERT_TRUE(tavern.In);
    t.run(2);
    EXPECT_TRUE(tavern.In);
    GameObject* go = t.create("Raiders");
    go->transform()->setPosition({100, 0, 30});
    AdministratorRansak::Armies.push_back(go->AddComponent<Army>());
    t.run(1.05);
    EXPECT_FALSE(tavern.In);
    EXPECT_FALSE(AdministratorRansak::In);
}

TEST_F(CastelTest, ASortiePutsTheHeroOutAndClosesTheCastlesPanelHeLeft) {
    open();
    Variables::difficulty = 2;  // inside, the castle's own panel with its ready button
    Castel& c = castel();
    own(c);
    c.door->gameObject()->GetComponent<Door>()->touched(*admin->PlayerB->GetComponent<Stats>());
    ASSERT_TRUE(c.In);
    // The panel comes up on the step after the entry, not within the touch itself.
    t.step();
    ASSERT_TRUE(admin->guiCastel->activeSelf());
    ASSERT_TRUE(admin->bottonReadyCastel->activeSelf());
    // Twenty in front of the castle is inside its threat distance, so it turns to combat and may
    // not keep the hero inside.
    GameObject* go = t.create("Raiders");
    go->transform()->setPosition(c.transform()->position() + Vector3{0, 0, 20});
    AdministratorRansak::Armies.push_back(go->AddComponent<Army>());
    ASSERT_TRUE(t.runUntil([&] { return !AdministratorRansak::In; }, 1.5));
    t.run(0.3);
    EXPECT_FALSE(admin->guiCastel->activeSelf());
    EXPECT_FALSE(admin->bottonReadyCastel->activeSelf());
    // The reference has to be dropped together with the panel: it says whose panel is open, and
    // the hero is no longer in that castle.
    EXPECT_EQ(AdministratorRansak::clickedCastel.get(), nullptr);
}

// The visibility callbacks are called by hand, so no camera takes part. The button matters only
// while the hero is inside: entering hides it, the door leaving the view shows it and the door
// coming back hides it again.
TEST_F(CastelTest, TheFindTheHeroButtonHidesWhileHisBuildingsDoorIsInView) {
    open();
    Tavern& tavern = *t.engine().find("TavernSpot")->GetComponent<Tavern>();
    Door& door = *tavern.door->gameObject()->GetComponent<Door>();
    GameObject& gps = *admin->ButtonGps;
    door.OnBecameInvisible();
    EXPECT_TRUE(gps.activeSelf());  // the hero is outside: the door's view changes nothing
    door.touched(*admin->PlayerB->GetComponent<Stats>());
    ASSERT_TRUE(tavern.In);
    EXPECT_FALSE(gps.activeSelf());
    door.OnBecameInvisible();
    EXPECT_TRUE(gps.activeSelf());
    door.OnBecameVisible();
    EXPECT_FALSE(gps.activeSelf());
    // With strCamera off, the door leaving the view must not bring the button back.
    AdministratorRansak::strCamera = false;
    door.OnBecameInvisible();
    EXPECT_FALSE(gps.activeSelf());
}

TEST_F(CastelTest, AnOpenPanelShowsOnlyItsOwnCastlesGarrison) {
    open("Castles");
    Castel& shown = castel("Near");
    Castel& other = castel("Far");
    // This reference decides which castle the panel describes; showCanvCastel then fills it in as
    // units inside over the maximum.
    AdministratorRansak::clickedCastel = &shown;
    admin->showCanvCastel();
    EXPECT_EQ(admin->textCastel->text, "6/6");
    EXPECT_TRUE(admin->bottonAttackCastel->activeSelf());
    EXPECT_EQ(admin->clikedObjetive.get(), shown.Army.get());
    // A castle below its maximum gains one unit about every 10 s, so Far goes from 3 to 4 while
    // Near is full and stays at 6. Far's gain must neither take over the panel nor appear in it.
    other.warriorsIn = 3;
    t.run(10.1);  // both refill
    EXPECT_EQ(AdministratorRansak::clickedCastel.get(), &shown);
    EXPECT_EQ(other.warriorsIn, 4);
    // The next refill, at about 20 s, raises the shown castle from 2 to 3, and the open panel has
    // to follow by itself.
    shown.warriorsIn = 2;
    t.run(10);
    EXPECT_EQ(admin->textCastel->text, "3/6");
}

TEST_F(CastelTest, OffensivesPickANearCastleOrHuntTheHero) {
    open("Castles");
    Castel& launcher = castel("Launcher");
    Castel& near = castel("Near");
    Castel& middle = castel("Middle");
    Castel& far = castel("Far");
    EXPECT_THAT(AdministratorRansak::CastelA, ElementsAre(&launcher, &near, &middle, &far));
    // Shortens the wait between offensives, 120 s and more at this army size, to a second or so,
    // so that many launches fit into the test.
    Warriors::timeAtmin = 1;
    Warriors::timeAtmax = 2;
    // Columns of an earlier run stay in the administrator's list, so they are remembered across
    // both runs and only new ones are counted.
    std::vector<Ref<Army>> seen;
    // Runs the attack schedule until n new columns have appeared and counts them by target: "hero"
    // for a hunt, otherwise the name of the castle.
    auto launches = [&](int n) {
        std::map<std::string, int> to;
        admin->preparingAttack = true;
        RoutineHandle schedule = admin->StartCoroutine(admin->attacks());
        std::vector<Ref<Army>> columns;
        while (int(columns.size()) < n) {
            t.step();
            for (const Ref<Army>& a : AdministratorRansak::Armies) {
                if (std::find(seen.begin(), seen.end(), a) != seen.end()) continue;
                seen.push_back(a);
                columns.push_back(a);
            }
        }
        // Stopped before returning, or the second run would have two schedules launching side by
        // side.
        schedule.stop();
        for (const Ref<Army>& a : columns) {
            to[a->Chase ? "hero" : a->destination2->gameObject()->name] += 1;
            // A hunting column heads for the hero himself. One sent against a castle heads for its
            // rally point in destination1 and keeps the castle in destination2.
            if (a->Chase)
                EXPECT_EQ(a->destination1.get(), hero);
            else
                EXPECT_EQ(a->destination1.get(), a->destination2->gameObject()->GetComponent<Castel>()->Army.get());
        }
        return to;
    };
    // The player holds none: every column hunts the hero.
    launcher.Army->setPosition({0, 0, -500});  // columns out of every castle's reach
    EXPECT_EQ(launches(4), (std::map<std::string, int>{{"hero", 4}}));
    // Three castles, the first listed the nearest: the other two never enter the three entries.
    own(near);
    own(far);
    own(middle);
    EXPECT_EQ(launches(6), (std::map<std::string, int>{{"Near", 6}}));
}

TEST_F(CastelTest, AColumnMustersMarchesHuntsAndEntersItsTarget) {
    open("Castles");
    Castel& launcher = castel("Launcher");
    Castel& target = castel("Near");
    hero->setPosition({0, 0, -300});
    const double launched = Time::time;
    // Launched directly and not by the schedule: the hero as target, no castle, and chasing on.
    launcher.attack(hero, nullptr, true);
    ASSERT_EQ(AdministratorRansak::Armies.size(), 1u);
    Army& column = *AdministratorRansak::Armies[0];
    EXPECT_FLOAT_EQ(column.size, 6);
    EXPECT_EQ(column.door.get(), launcher.door.get());
    std::vector<double> came;
    std::size_t n = 0;
    // Six units 0.5 s apart take 3 s and the pause 5 s more, so the march begins at about 8 s. Up
    // to 7.95 s the column may have no path.
    while (Time::time < launched + 8.1) {
        t.step();
        if (column.warriors.size() > n) came.push_back(Time::time - launched);
        n = column.warriors.size();
        if (Time::time < launched + 7.95) {
            EXPECT_FALSE(column.agent->hasPath());
        }
    }
    ASSERT_EQ(came.size(), 6u);
    for (std::size_t k = 1; k < came.size(); ++k) EXPECT_NEAR(came[k] - came[k - 1], 0.5, 0.02);
    for (const Ref<Stats>& w : column.warriors) {
        EXPECT_EQ(w->Commander, Stats::Command::army);
        // The units hang under the launcher's door and not under the column, so they can outlive
        // the column's object, as the end of this test requires.
        EXPECT_EQ(w->transform()->parent(), launcher.door.get());
    }
    // Marching after the muster and 5 s more, toward where the hero stood then; from 10 s it follows him.
    EXPECT_LT(Vector3::Distance(column.agent->destination(), {0, 0, -300}), 1e-3f);
    hero->setPosition({50, 0, -300});
    // This ends at about 9.9 s after the launch, when the column still heads for the old place;
    // the next 0.15 s cross the 10 s mark and the destination jumps to the hero.
    t.run(1.8);
    EXPECT_LT(Vector3::Distance(column.agent->destination(), {0, 0, -300}), 1e-3f);
    t.run(0.15);
    EXPECT_LT(Vector3::Distance(column.agent->destination(), {50, 0, -300}), 1e-3f);
    // Once it follows him, a further move of the hero reaches the destination within a second.
    hero->setPosition({60, 0, -300});
    t.run(1);
    EXPECT_LT(Vector3::Distance(column.agent->destination(), {60, 0, -300}), 1e-3f);

    // At its target castle it waits for the castle to calm down, then its units go in.
    column.destination2 = target.transform();
    target.state = Castel::State::Combat;
    column.enter();
    t.run(1.9);
    target.state = Castel::State::Idle;
    // The column's object is destroyed on entering, so a Ref is kept to see that happen and the
    // list of units is copied first. The reference named column must not be used after the next
    // run.
    Ref<GameObject> anchor = column.gameObject();
    const std::vector<Ref<Stats>> units = column.warriors;
    t.run(0.2);
    EXPECT_FALSE(anchor);
    EXPECT_TRUE(AdministratorRansak::Armies.empty());
    ASSERT_EQ(units.size(), 6u);
    for (const Ref<Stats>& w : units) {
        // The column only hands its units over: they are told to retreat to the target's door, and
        // the door takes in units of its own side under that command.
        EXPECT_EQ(w->Commander, Stats::Command::retreat);
        EXPECT_EQ(w->number.get(), target.door.get());
    }
}

TEST(Offensives, TheFirstComesWithinItsWindow) {
    // Every seed gets an engine of its own, so the clock starts afresh and Time::time is the time
    // since the map began. The seed goes into the options because the draws start with the engine.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        TestOptions o = content().options();
        o.seed = seed;
        TestEngine e(std::move(o));
        PlayerData::SetInt("AarmySize", 6);  // offensives every 120 to 239 s
        PlayerData::SetInt("playerLevel", 1);
        Variables::cityD = "A";
        Variables::difficulty = 1;
        e.engine().loadScene("OneCastle");
        e.step();
        // The upper bound itself is never drawn, so the latest first offensive is at 239 s.
        EXPECT_EQ(Warriors::timeAtmin, 120);
        EXPECT_EQ(Warriors::timeAtmax, 240);
        // The hero out of reach, so the column is the first thing to leave the castle.
        while (AdministratorRansak::Armies.empty() && Time::time < 300) e.step();
        EXPECT_GE(Time::time, 120 - 0.02);
        EXPECT_LE(Time::time, 239 + 0.05);
        // The player holds no castle, which leaves the hero as the only target.
        EXPECT_TRUE(AdministratorRansak::Armies.at(0)->Chase);
        EXPECT_THAT(e.faults(), ::testing::IsEmpty());
        zd::testing::resetGameStatics();
    }
}

}  // namespace

namespace {

// The first map as the game ships it: its castles and tavern count and fight.
class FirstMapCastles : public zd::testing::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        zd::testing::resetGameStatics();
    }
};

TEST_F(FirstMapCastles, TheArmyTakesTheNearCastle) {
    Variables::cityD = "A";
    // Troops well above the garrison: the hero, who fights on his own from above, falls to the sortie early, and
    // against an even garrison the capture would be left to the draws.
    PlayerData::SetString("AkorlansLevels", "8,8,8,8,8,8,8");
    PlayerData::SetString("AkorlansPriority", "1,2,3,4,5,6,7");
    // The seven numbers add up to the army size below: 4 + 3 + 3 + 2 + 2 + 2 + 2 = 18.
    PlayerData::SetString("AkorlansWarriors", "4,3,3,2,2,2,2");
    PlayerData::SetInt("AarmySize", 18);
    PlayerData::SetInt("AknightsLevel", 1);
    PlayerData::SetInt("companion1", 0);
    PlayerData::SetInt("companion2", 1);
    PlayerData::SetInt("playerLevel", 3);
    // The map's decorations draw last as it loads and last as it starts: the draws start afresh after each, so
    // the fight does not hang on how many they make.
    t.engine().loadScene("Amap0");
    services().random.reseed(1);
    t.step();
    services().random.reseed(12);
    t.run(3);
    AdministratorRansak& a = *AdministratorRansak::admin;
    EXPECT_EQ(a.textPlaces->text, "0/3");  // two castles and the town's guard troop
    Castel& north = *t.engine().find("CastleNorth")->GetComponent<Castel>();
    // Should the hero fall, the city his defeat asks for reads longer than the test: the map stays.
    t.engine().sceneLoadFrames = 1000000;
    a.PlayerB->transform()->setPosition(north.Army->position() + Vector3{0, 0, -2});
    // The hero walks to his post by himself, so moving him alone would let him leave the fight
    // again.
    AdministratorRansak::playerStats->number->setPosition(north.Army->position() + Vector3{0, 0, -2});  // his post
    // Arrows and the sortie meet the hero and his army in front of it; the last defender's fall hands it over.
    t.run(10);
    EXPECT_EQ(north.state, Castel::State::Combat);
    EXPECT_LT(north.warriorsIn, 30);
    // The side changes when the capture starts, so waiting for it alone would stop too early; the
    // garrison, banners and places checked below are settled only once the castle is idle again.
    EXPECT_TRUE(t.runUntil([&] { return north.Team == "TeamB" && north.state == Castel::State::Idle; }, 150));
    EXPECT_EQ(a.textPlaces->text, "1/3");
    EXPECT_THAT(AdministratorRansak::CastelB, ElementsAre(&north));
    // The two units a captured castle starts with, whatever the army has left.
    EXPECT_EQ(north.warriorsIn, 2);
    EXPECT_TRUE(north.BannerB->activeSelf());
    EXPECT_LT(Warriors::army, 18);  // not without losses
}

}  // namespace
