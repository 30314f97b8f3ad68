// The places that serve the player and the taps on places: the fountain's heals, the portal's skeletons with
// the posts and bonuses they shift and its panel, the altar's sides, the places' doors, and what a tap on a
// market, forge, fountain, portal or altar opens.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Physics.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/AltarR.h"
#include "raid/DoorPl.h"
#include "raid/ForgeR.h"
#include "raid/Fountain.h"
#include "raid/MainArmy.h"
#include "raid/MarketR.h"
#include "raid/PortalR.h"
#include "raid/Warriors.h"

using namespace zd;
using zd::testing::TempDir;

namespace {

// Builds the JSON of a unit template. The body is kinematic and without gravity, so a unit stays
// where a test puts it. It starts with 100 life, 10 damage and 2 defense, and `foes` is the tag it
// fights. `rank` goes out as a plain number.
std::string fighter(const std::string& name, const std::string& tag, const std::string& foes, int rank = 0) {
    return R"({"object": {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider", "radius": 0.4},
        {"type": "Stats", "Foes": ")" +
           foes + R"(", "heal": 100, "damage": 10, "defense": 2, "rank": )" + std::to_string(rank) +
           R"(, "hits": ["Click"], "hurted": ["Click"], "deaths": ["Click"], "volume": [1, 1, 1]},
        {"type": "Powers"}]}})";
}

// Returns a JSON array of scene paths under Army: names("CompE", 2) gives ["Army/CompE0",
// "Army/CompE1"]. Prefix and count must match a posts() call in scene(), since that is what
// creates the objects these paths point to.
std::string names(const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + "\"Army/" + prefix + std::to_string(i) + "\"";
    return "[" + out + "]";
}

// Each entry starts with a comma, so the results can be chained one after another. The first one
// in a children list has to drop its two leading characters, which scene() does with substr(2).
// Entry i stands at x = i, so no two posts of one prefix share a position.
std::string posts(const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += ", {\"name\": \"" + prefix + std::to_string(i) + "\", \"position\": [" + std::to_string(i) + ", 0, -2]}";
    return out;
}

// A label as a child object. scene() reaches it by its path under the canvas, so one name such as
// Gold or Cost can serve in several panels.
std::string text(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Text"}]})";
}

// A place at x, z with its trigger of radius 3 and the given component (its fields' paths under `name/`).
std::string place(const std::string& name, float x, float z, const std::string& component,
                  const std::string& children = "") {
    // `children` is pasted straight after the Point entry, so a non-empty value must begin with a
    // comma. Point lies 4 units from the centre, just outside the trigger of radius 3.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) + R"(], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3}, )" +
           component + R"(], "children": [{"name": "Point", "position": [0, 0, 4]})" +
           children + "]}";
}

// Builds the one scene that these tests load. The paths given to the components must agree with
// the names and nesting of the objects further down, so renaming an object means changing its path
// too. The hero (z 200) and the army's posts (near z 150) are far from the places, which lie
// within about 60 units of the origin, so at the start nobody is in a trigger.
std::string scene() {
    std::string roster = R"({"type": "Warriors")";
    // The 18 knight types and 7 zidadoz types all name the same template, Ko, so the roster's
    // fields are filled without a template for each type.
    for (int k = 1; k <= 18; ++k) roster += ", \"knightsType" + std::to_string(k) + "Ad\": [\"Ko\"]";
    for (int t = 1; t <= 7; ++t) roster += ", \"zidadozType" + std::to_string(t) + "Ad\": [\"Ko\"]";
    roster += "}";
    return R"({"objects": [
      {"name": "Admin", "components": [{"type": "AdministratorRansak", "PlayerB": "Hero", "CameraStr": "CameraStr",
        "textPlaces": "Canvas/Places", "textAttackers": "Canvas/Attackers", "guiMain": "Canvas/Top",
        "guiMainB": "Canvas/Bottom", "Life": "Canvas/Life", "Energy": "Canvas/Energy", "clic": "Click",
        "pointPlayer": "PointPlayer", "guiPlaces": "Canvas/PlacesPanel", "textGuiPlaces": "Canvas/PlacesPanel/Title",
        "buttonTravelPlaces": "Canvas/PlacesPanel/Travel", "buttonTextPlaces": "Canvas/PlacesPanel/Travel/Label",
        "guiPortal": "Canvas/Portal", "textSkeletonsPortal": "Canvas/Portal/Skeletons",
        "textArmyPortal": "Canvas/Portal/Army", "guiForge": "Canvas/Forge", "textGoldForge": "Canvas/Forge/Gold",
        "textCostForge": "Canvas/Forge/Cost", "guiMarket": "Canvas/Market", "textGoldMarket": "Canvas/Market/Gold",
        "textCostMarket": "Canvas/Market/Cost", "guiAltar": "Canvas/AltarPanel", "textResoAltar": "Canvas/AltarPanel/Resource"},
        {"type": "AudioSource"}]},
      {"name": "CameraStr", "position": [0, 26, 0]},
      {"name": "PointPlayer"},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Top", "components": [{"type": "RectTransform"}]},
        {"name": "Bottom", "components": [{"type": "RectTransform"}]},
        {"name": "Life", "components": [{"type": "RectTransform"}]},
        {"name": "Energy", "components": [{"type": "RectTransform"}]}, )" +
           text("Places") + ", " + text("Attackers") + R"(,
        {"name": "PlacesPanel", "active": false, "scale": [0, 0, 0], "components": [{"type": "RectTransform"}],
         "children": [)" +
           text("Title") + R"(, {"name": "Travel", "active": false, "components": [{"type": "RectTransform"}],
           "children": [)" +
           text("Label") + R"(]}]},
        {"name": "Portal", "active": false, "scale": [0, 0, 0], "components": [{"type": "RectTransform"}],
         "children": [)" +
           text("Skeletons") + ", " + text("Army") + R"(]},
        {"name": "Forge", "active": false, "scale": [0, 0, 0], "components": [{"type": "RectTransform"}],
         "children": [)" +
           text("Gold") + ", " + text("Cost") + R"(]},
        {"name": "Market", "active": false, "scale": [0, 0, 0], "components": [{"type": "RectTransform"}],
         "children": [)" +
           text("Gold") + ", " + text("Cost") + R"(]},
        {"name": "AltarPanel", "active": false, "scale": [0, 0, 0], "components": [{"type": "RectTransform"}],
         "children": [)" +
           text("Resource") + R"(]}]},
      {"name": "Hero", "tag": "TeamB", "position": [0, 0, 200], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider"},
        {"type": "Stats", "Foes": "TeamA", "heal": 1000, "Commander": 6, "rank": 2}, {"type": "Powers"}]},
      {"name": "Roster", "components": [)" +
           roster + R"(]},
      {"name": "Army", "position": [0, 0, 150], "components": [{"type": "MainArmy", "numbers": )" +
           names("Post", 24) + ", \"views\": " + names("View", 6) + ", \"center\": " + names("Center", 4) +
           ", \"companionsNumberE\": " + names("CompE", 2) + ", \"companionsViewE\": " + names("CompViewE", 2) +
           ", \"companionsNumberD\": " + names("CompD", 2) + ", \"companionsViewD\": " + names("CompViewD", 2) +
           R"(}], "children": [)" + posts("Post", 24).substr(2) + posts("View", 6) + posts("Center", 4) +
           posts("CompE", 2) + posts("CompViewE", 2) + posts("CompD", 2) + posts("CompViewD", 2) + R"(]},
      )" + place("Fountain", 50, 0, R"({"type": "Fountain", "Point": "Fountain/Point", "healingParticles": "Sparkle"})") +
           ",\n" +
           place("Portal", -50, 0,
                 R"({"type": "PortalR", "Point": "Portal/Point", "PointSk": "Portal/Out", "skeleton": "Sk"})",
                 R"(, {"name": "Out", "position": [0, 0, -4], "rotation": [0, 90, 0]})") +
           ",\n" +
           place("Altar", 0, -50,
                 R"({"type": "AltarR", "Points": ["Altar/East", "Altar/West", "Altar/North", "Altar/South"],
                     "thunder": "Lightning", "bear": "Bear"})",
                 R"(, {"name": "East", "position": [10, 0, 0]}, {"name": "West", "position": [-10, 0, 0]},
                    {"name": "North", "position": [0, 0, 10]}, {"name": "South", "position": [0, 0, -10]})") +
           ",\n" + place("Market", 0, 50, R"({"type": "MarketR", "Point": "Market/Point"})") + ",\n" +
           place("Forge", 30, 50, R"({"type": "ForgeR", "Point": "Forge/Point"})") + R"(,
      {"name": "ForgeDoor", "components": [{"type": "DoorPl", "forge": "Forge"}]},
      {"name": "MarketDoor", "components": [{"type": "DoorPl", "market": "Market"}]},
      {"name": "PortalDoor", "components": [{"type": "DoorPl", "portal": "Portal"}]},
      {"name": "AltarDoor", "components": [{"type": "DoorPl", "altar": "Altar"}]}]})";
}

// Writes the content on the first call and gives the same directory to later ones. `d` is declared
// before `once` because the initialiser of `once` writes into it; as both are static, the files
// are written once and stay until the process ends.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        d.write("templates/Ko.json", fighter("Ko", "TeamB", "TeamA"));
        d.write("templates/Kn.json", fighter("Kn", "TeamA", "TeamB"));
        // The 5 is the rank that the skeleton test later reads back as Stats::Rank::skeleton. The
        // template is otherwise an ordinary fighter of the hero's side.
        d.write("templates/Sk.json", fighter("Sk", "TeamB", "TeamA", 5));
        d.write("templates/Sparkle.json", R"({"object": {"name": "Sparkle"}})");
        d.write("templates/Bear.json", R"({"object": {"name": "Bear"}})");
        d.write("templates/Lightning.json", R"({"object": {"name": "Lightning"}})");
        d.write("assets/AudioClip.json", R"({"Click": {"length": 0.2}})");
        d.write("scenes/Services.json", scene());
        return true;
    }();
    return d;
}

// The portal panel's two warning colours: grey for a count that already rules out another
// skeleton, red once the button has been pressed in spite of it.
const Color kGrey = Color::bytes(34, 34, 34);
const Color kRed = Color::bytes(255, 0, 42);

class PlaceServices : public zd::testing::EngineTest {
protected:
    PlaceServices() : EngineTest(content().options()) {}
    // The administrator, the tapped places and the troop counter are statics, so they would carry
    // over into the next test if they were not reset here. Tests that call open() in a loop do the
    // same reset at the end of each round.
    void TearDown() override {
        EngineTest::TearDown();
        zd::testing::resetGameStatics();
    }

    // The map with an army of no troops and no companions (10 at most), in the strategic view.
    void open(int difficulty = 1) {
        // The saved values and the Variables are set before the scene loads, so its components
        // find them when they start. The size of 10 is the limit the portal panel shows, as in
        // "0/10"; `difficulty` decides which post is the army's first.
        PlayerData::SetInt("AarmySize", 10);
        PlayerData::SetInt("playerLevel", 1);
        PlayerData::SetInt("AknightsLevel", 0);
        PlayerData::SetString("AkorlansLevels", "1,0,0,0,0,0,0");
        PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0");
        PlayerData::SetString("AkorlansPriority", "1,2,3,4,5,6,7");
        Variables::cityD = "A";
        Variables::difficulty = difficulty;
        Variables::frames = 100;
        t.engine().loadScene("Services");
        t.step(3);
        // Taken afresh on each open(), after three steps: the pointers of an earlier load belong
        // to a scene that has been replaced.
        admin = AdministratorRansak::admin;
        hero = admin->PlayerB->transform();
    }
    // The object must exist and carry a T, because both lookups are dereferenced directly. The
    // reference is good for the current scene only, so a test that calls open() again has to fetch
    // it again.
    template <class T>
    T& at(const char* name) {
        return *t.engine().find(name)->GetComponent<T>();
    }
    // A unit of the player's side (or the foes'), started, out of every trigger.
    Stats& unit(const char* templ = "Ko") {
        // The closest place to this spot is the market, 50 units away, so the unit touches no
        // trigger of radius 3 until a test moves it.
        GameObject* go = Instantiate(*t.engine().assets().get<Template>(templ), Vector3{0, 0, 100},
                                     Quaternion::identity());
        // The unit gets a step to start before its fields are written, so that starting cannot
        // overwrite the values set here or by the test.
        t.step();
        Stats& s = *go->GetComponent<Stats>();
        s.regLife = 0;  // no life but the fountain's
        s.Commander = Stats::Command::free;
        return s;
    }
    // Only the position changes here. Triggers notice the move when the engine next steps, so step
    // or run before checking what a place knows of the unit.
    void moveTo(Stats& s, Vector3 p) { s.transform()->setPosition(p); }
    // A million damage is far beyond the 100 life and 2 defense of the templates, so a single blow
    // is enough.
    void kill(Stats& s) { s.takeDamage(1e6f, 0, 0, nullptr, {}); }
    // The units use the same Click clip for their hits, hurts and deaths, so the clip alone is not
    // enough: only events played by Admin count as clicks of the interface.
    int clicks() {
        int n = 0;
        for (const AudioEvent& e : AudioRecord::get().events()) n += e.clip == "Click" && e.object == "Admin";
        return n;
    }
    // A heal leaves its particles as a child of the healed unit, so this count tells how many
    // times the unit was healed.
    static int sparkles(const Stats& s) {
        int n = 0;
        for (Transform* c : s.transform()->children()) n += c->gameObject()->name == "Sparkle";
        return n;
    }
    // Press and release come in the same frame with no movement between them, which makes a plain
    // tap.
    void tap(Component& c) {
        c.OnPointerDown();
        c.OnPointerUp();
    }

    AdministratorRansak* admin = nullptr;
    Transform* hero = nullptr;
    // Must equal the position scene() gives to the Fountain.
    const Vector3 fountain{50, 0, 0};
};

// ---- the fountain ----

TEST_F(PlaceServices, TheFountainHealsTwoWoundedUnitsTwoSecondsApart) {
    open();
    Fountain& f = at<Fountain>("Fountain");
    Stats& a = unit();
    Stats& b = unit();
    // The wounds differ, 70 and 40 points, yet each unit must come back to full in one heal, so
    // the size of a wound has no bearing on the time.
    a.heal = 30;
    b.heal = 60;
    moveTo(a, fountain);
    // One unit to the side is still well within the radius of 3, so both units enter in the same
    // step and one has to wait for the other.
    moveTo(b, fountain + Vector3{1, 0, 0});
    const double entered = Time::time;
    std::vector<double> healed;
    while (Time::time < entered + 5) {
        // Counts the units at full life on both sides of a step and notes the time when the count
        // rises. Two heals in the same step would add only one entry, so the size check below also
        // proves that they came apart.
        const int before = (a.heal == a.healMax) + (b.heal == b.healMax);
        t.step();
        if ((a.heal == a.healMax) + (b.heal == b.healMax) > before) healed.push_back(Time::time - entered);
    }
    ASSERT_EQ(healed.size(), 2u);
    // The first heal comes two seconds after entering, the second two seconds after that. The
    // small tolerance is there because time moves in whole steps.
    EXPECT_NEAR(healed[0], 2, 0.03);
    EXPECT_NEAR(healed[1], 4, 0.03);
    EXPECT_EQ(sparkles(a), 1);
    EXPECT_EQ(sparkles(b), 1);
    EXPECT_FALSE(f.healing);
    EXPECT_TRUE(f.candidates.empty());
}

TEST_F(PlaceServices, AUnitLeavingWithinTwoSecondsIsNotHealedAndTheFountainGoesOn) {
    open();
    Fountain& f = at<Fountain>("Fountain");
    Stats& a = unit();
    Stats& b = unit();
    a.heal = b.heal = 50;
    moveTo(a, fountain);
    t.run(1);
    ASSERT_EQ(f.candidates.size(), 1u);
    // The unit goes 20 units away after one second of waiting. With the next 1.1 seconds that
    // makes 2.1 since it entered, past the moment at which it would have been healed.
    moveTo(a, fountain + Vector3{20, 0, 0});
    t.run(1.1);
    EXPECT_FLOAT_EQ(a.heal, 50);
    EXPECT_FALSE(f.healing);
    moveTo(b, fountain);
    // The second unit needs its own full two seconds: still wounded at 1.95, healed by 2.05. A
    // wait left over from the first unit would have healed it sooner.
    t.run(1.95);
    EXPECT_FLOAT_EQ(b.heal, 50);
    t.run(0.1);
    EXPECT_FLOAT_EQ(b.heal, b.healMax);
    EXPECT_FLOAT_EQ(a.heal, 50);
}

TEST_F(PlaceServices, TheFountainHealsOnlyTheWoundedOfThePlayersSideAndNeverTheFallen) {
    // `fallsMeanwhile` marks the one case in which the unit is accepted as a candidate and then
    // dies while it waits; the other two must never be queued.
    struct Case {
        const char* what;
        const char* templ;
        float heal;      // on entering
        bool fallsMeanwhile;
    };
    const Case cases[] = {
        {"unhurt", "Ko", 100, false},
        {"a foe", "Kn", 50, false},
        {"fallen before its turn", "Ko", 50, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open();
        Fountain& f = at<Fountain>("Fountain");
        Stats& s = unit(k.templ);
        s.heal = k.heal;
        moveTo(s, fountain);
        t.run(0.5);
        // Checked at half a second, well before a heal is due, to separate a unit turned away on
        // entering from one dropped later.
        EXPECT_EQ(f.candidates.size(), k.fallsMeanwhile ? 1u : 0u);
        if (k.fallsMeanwhile) kill(s);
        // Brings the total to 2.2 seconds, past the two seconds of a heal.
        t.run(1.7);
        // At most, not equal: the fallen unit has lost life to the blow, while the unhurt one
        // stays at 100.
        EXPECT_LE(s.heal, k.heal);
        EXPECT_EQ(sparkles(s), 0);
        EXPECT_FALSE(f.healing);
        EXPECT_TRUE(f.candidates.empty());
        zd::testing::resetGameStatics();
    }
}

// ---- the portal ----

TEST_F(PlaceServices, ASkeletonTakesTheFirstPostAndTheBonusesMoveAlong) {
    for (int difficulty : {1, 3}) {
        SCOPED_TRACE(difficulty);
        open(difficulty);
        PortalR& portal = at<PortalR>("Portal");
        MainArmy& army = *AdministratorRansak::mainArmy;
        // On difficulty 3 the army's posts begin at index 6 of `numbers`; on difficulty 1 they
        // begin at 0. The views are not shifted, which is why the checks below add `first` to the
        // posts alone.
        const std::size_t first = difficulty == 3 ? 6 : 0;
        EXPECT_EQ(portal.posDificulty, int(first));
        EXPECT_EQ(portal.skeletons, 6);
        army.warriorsPlayer.clear();
        std::vector<Stats*> m;
        // The members are put into the list by hand with equal figures, so any difference after
        // the skeleton arrives comes from the bonuses moving.
        for (int i = 0; i < 3; ++i) {
            Stats& s = unit();
            s.damage = 20;
            s.defense = 10;
            army.warriorsPlayer.push_back(&s);
            m.push_back(&s);
        }
        // Two members carry the forge's bonus and one the market's.
        army.forge = 2;
        army.market = 1;
        // Kept for comparison, because the members above were added to the list without going
        // through this counter.
        const int troops = Warriors::army;
        portal.CreateSkeleton();
        // The counters, posts and bonuses have changed as soon as CreateSkeleton returns, though
        // the skeleton itself joins the list only later.
        EXPECT_EQ(Warriors::army, troops + 1);
        EXPECT_EQ(portal.skeletons, 5);
        EXPECT_EQ(army.skeletons, 1);
        for (std::size_t p = 0; p < 3; ++p) {
            SCOPED_TRACE(p);
            // Each member moves back by one post and one view. On difficulty 3, m[0] goes to
            // numbers[7] and views[1], which leaves numbers[6] and views[0] to the skeleton.
            EXPECT_EQ(m[p]->number.get(), army.numbers[first + p + 1].get());
            EXPECT_EQ(m[p]->view.get(), army.views[p + 1].get());
        }
        EXPECT_FLOAT_EQ(m[0]->damage, 20);
        EXPECT_FLOAT_EQ(m[1]->damage, 15);  // now past the forge's two
        EXPECT_FLOAT_EQ(m[2]->damage, 20);
        EXPECT_FLOAT_EQ(m[0]->defense, 6);  // now past the market's one
        EXPECT_FLOAT_EQ(m[1]->defense, 10);

        // Waits up to one second for the skeleton to join. It must be at the front, index 0, for
        // the shift above to fit.
        ASSERT_TRUE(t.runUntil([&] { return army.warriorsPlayer.size() == 4; }, 1));
        Stats& sk = *army.warriorsPlayer[0];
        EXPECT_EQ(sk.gameObject()->name, "Sk");
        EXPECT_EQ(sk.rank, Stats::Rank::skeleton);
        EXPECT_EQ(sk.Commander, Stats::Command::player);
        EXPECT_EQ(sk.command.get(), army.gameObject());
        EXPECT_EQ(sk.number.get(), army.numbers[first].get());
        EXPECT_EQ(sk.view.get(), army.views[0].get());
        EXPECT_EQ(sk.transform()->parent(), admin->pointPlayer.get());
        EXPECT_LT(Vector3::Distance(sk.transform()->position(), portal.PointSk->position()), 1e-3f);
        EXPECT_TRUE(portal.creating);
        // The new unit gets a step before its own figures are read as the base for the bonus
        // check.
        t.step();
        const float damage = sk.damage, defense = sk.defense;
        // The skeleton's bonuses come late: 0.45 seconds on, `creating` still holds and its damage
        // is unchanged; another 0.1 and both are settled. It gains the 5 damage and 4 defense that
        // the members pushed out of the bonus places lost.
        t.run(0.45);
        EXPECT_TRUE(portal.creating);
        EXPECT_FLOAT_EQ(sk.damage, damage);
        t.run(0.1);
        EXPECT_FALSE(portal.creating);
        EXPECT_FLOAT_EQ(sk.damage, damage + 5);
        EXPECT_FLOAT_EQ(sk.defense, defense + 4);
        zd::testing::resetGameStatics();
    }
}

TEST_F(PlaceServices, ThePortalPanelGivesSixSkeletonsWithTheHeroThereAndRoomInTheArmy) {
    open();
    PortalR& portal = at<PortalR>("Portal");
    MainArmy& army = *AdministratorRansak::mainArmy;
    Text& skeletons = *admin->textSkeletonsPortal;
    Text& size = *admin->textArmyPortal;

    // The hero away: the button closes the panel and gives nothing.
    admin->showCanvPortal(&portal);
    EXPECT_TRUE(admin->guiPortal->activeSelf());
    EXPECT_EQ(AdministratorRansak::clickedPortal.get(), &portal);
    EXPECT_EQ(skeletons.text, "6");
    EXPECT_EQ(size.text, "0/10");
    admin->buttonPortalGet();
    t.run(0.3);
    EXPECT_FALSE(admin->guiPortal->activeSelf());
    EXPECT_EQ(portal.skeletons, 6);

    // Two steps let the trigger notice the hero, who must be there for the button to give
    // anything.
    hero->setPosition(portal.transform()->position());
    t.step(2);
    ASSERT_TRUE(portal.player);
    admin->showCanvPortal(&portal);
    for (int k = 1; k <= 6; ++k) {
        admin->buttonPortalGet();
        // 0.6 seconds outlasts the roughly half a second for which `creating` stays set, so each
        // press finds the portal idle.
        t.run(0.6);
        EXPECT_EQ(Warriors::army, k);
    }
    EXPECT_EQ(army.warriorsPlayer.size(), 6u);
    EXPECT_EQ(skeletons.text, "0");
    EXPECT_EQ(size.text, "6/10");
    EXPECT_EQ(admin->textAttackers->text, "6/10");
    EXPECT_EQ(skeletons.color, kGrey);
    // Drops the sounds recorded so far and turns the sound on just for the refused presses, so
    // that exactly one click can be expected.
    AudioRecord::get().clear();
    AdministratorRansak::sound = true;
    admin->buttonPortalGet();
    t.run(0.6);
    EXPECT_EQ(Warriors::army, 6);
    EXPECT_EQ(skeletons.color, kRed);
    EXPECT_EQ(clicks(), 1);

    // Skeletons left, but the army is full.
    portal.skeletons = 3;
    // The counter is set to the limit of 10 while the list still holds 6 units, so the refusal has
    // to come from Warriors::army and not from the length of the list.
    Warriors::army = 10;
    admin->showCanvPortal(&portal);
    EXPECT_EQ(size.color, kGrey);
    admin->buttonPortalGet();
    t.run(0.6);
    EXPECT_EQ(portal.skeletons, 3);
    EXPECT_EQ(army.warriorsPlayer.size(), 6u);
    EXPECT_EQ(size.color, kRed);
    AdministratorRansak::sound = false;

    hero->setPosition({0, 0, 200});
    t.step(2);
    EXPECT_FALSE(portal.player);
}

// ---- taps and doors ----

TEST_F(PlaceServices, ATapOpensThePlacesPanelOrThePlacesOwnByItsState) {
    enum class Opens { places, own };
    // The first pair of table and key is the panel's title, the second its button. They are blank
    // where the place opens its own panel, since those texts are not read then.
    struct Case {
        const char* what;
        const char* object;
        bool taken;
        bool heroThere;
        Opens opens;
        const char* table;
        const char* key;
        const char* actionTable;
        const char* action;
    };
    // A market or forge not yet taken offers Attack even with the hero beside it. Otherwise the
    // hero's presence decides between the place's own panel and Travel; the fountain has no panel
    // of its own, so it offers Travel even when he is there.
    const Case cases[] = {
        {"market taken, hero there", "Market", true, true, Opens::own, "", "", "", ""},
        {"market taken, hero away", "Market", true, false, Opens::places, "Ransak", "Market", "Ransak", "Travel"},
        {"market not taken", "Market", false, true, Opens::places, "Ransak", "Market", "Common", "Attack"},
        {"forge taken, hero there", "Forge", true, true, Opens::own, "", "", "", ""},
        {"forge taken, hero away", "Forge", true, false, Opens::places, "Common", "Smithy", "Ransak", "Travel"},
        {"forge not taken", "Forge", false, false, Opens::places, "Common", "Smithy", "Common", "Attack"},
        {"fountain", "Fountain", false, true, Opens::places, "Ransak", "Fountain", "Ransak", "Travel"},
        {"portal, hero there", "Portal", false, true, Opens::own, "", "", "", ""},
        {"portal, hero away", "Portal", false, false, Opens::places, "Ransak", "Portal", "Ransak", "Travel"},
        {"altar, hero there", "Altar", false, true, Opens::own, "", "", "", ""},
        {"altar, hero away", "Altar", false, false, Opens::places, "Ransak", "Altar", "Ransak", "Travel"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open();
        GameObject& go = *t.engine().find(k.object);
        // Only the market and the forge are found as a TradingPlace, so `taken` has no effect on
        // the other places.
        if (auto* p = go.GetComponent<TradingPlace>()) p->defeated = k.taken;
        if (k.heroThere) {
            hero->setPosition(go.transform()->position());
            t.step(2);
        }
        // The market and the forge are reached through their common base; the other types are
        // tried in turn until one is found on the object.
        Component* tappable = go.GetComponent<TradingPlace>();
        if (!tappable) tappable = go.GetComponent<Fountain>();
        if (!tappable) tappable = go.GetComponent<PortalR>();
        if (!tappable) tappable = go.GetComponent<AltarR>();
        ASSERT_NE(tappable, nullptr);
        tap(*tappable);
        t.step(2);
        const bool places = admin->guiPlaces->activeSelf();
        EXPECT_EQ(places, k.opens == Opens::places);
        if (places) {
            EXPECT_TRUE(admin->buttonTravelPlaces->activeSelf());
            // The content holds no localization tables, so the panel shows the text for a missing
            // entry. Comparing with that text still tells which table and key were asked for.
            EXPECT_EQ(admin->textGuiPlaces->text, Localization::missingText(k.table, k.key));
            EXPECT_EQ(admin->buttonTextPlaces->text, Localization::missingText(k.actionTable, k.action));
            // The altar's target is whichever side its Point field holds at the time; it also has
            // a child called Point, but that one is not the target. The other places use that
            // child.
            const Transform* point = std::string(k.object) == "Altar" ? go.GetComponent<AltarR>()->Point.get()
                                                                       : go.transform()->Find("Point");
            EXPECT_EQ(admin->clikedObjetive.get(), point);
            EXPECT_FALSE(AdministratorRansak::guiOn);  // the HUD slides away
        }
        EXPECT_EQ(admin->guiPortal->activeSelf(), k.opens == Opens::own && std::string(k.object) == "Portal");
        EXPECT_EQ(admin->guiForge->activeSelf(), k.opens == Opens::own && std::string(k.object) == "Forge");
        EXPECT_EQ(admin->guiMarket->activeSelf(), k.opens == Opens::own && std::string(k.object) == "Market");
        EXPECT_EQ(admin->guiAltar->activeSelf(), k.opens == Opens::own && std::string(k.object) == "Altar");
        // Stays null unless the altar opens its own panel, which is why the statics must be reset
        // between cases.
        EXPECT_EQ(AdministratorRansak::clickedAltar.get(),
                  k.opens == Opens::own && std::string(k.object) == "Altar" ? go.transform() : nullptr);
        zd::testing::resetGameStatics();
    }
}

TEST_F(PlaceServices, TheGoButtonClosesThePlacesPanelAndATapCountsOnlyInTheStrategicView) {
    open();
    Fountain& f = at<Fountain>("Fountain");
    // Outside the strategic view the same tap is ignored; the flag is then turned back on to show
    // that nothing else was in the way.
    AdministratorRansak::strCamera = false;
    tap(f);
    EXPECT_FALSE(admin->guiPlaces->activeSelf());
    AdministratorRansak::strCamera = true;
    tap(f);
    ASSERT_TRUE(admin->guiPlaces->activeSelf());
    t.run(0.5);
    admin->buttonPalceTravel();
    // The target chosen by the tap must survive the press of the button, while the panel and the
    // HUD are given half a second to change places.
    EXPECT_EQ(admin->clikedObjetive.get(), f.Point.get());
    t.run(0.5);
    EXPECT_FALSE(admin->guiPlaces->activeSelf());
    EXPECT_TRUE(AdministratorRansak::guiOn);
}

TEST_F(PlaceServices, TheAltarOffersItsSideNearestToTheHero) {
    open();
    AltarR& altar = at<AltarR>("Altar");
    // The altar shares its lightning and bear through static members, so both must be filled once
    // the scene has started.
    ASSERT_NE(AltarR::Thunder.get(), nullptr);
    EXPECT_EQ(AltarR::Thunder.get(), altar.thunder.get());
    EXPECT_EQ(AltarR::Bear.name, "Bear");
    struct Case {
        Vector3 hero;
        const char* side;
    };
    // The altar stands at (0, 0, -50); its sides are 10 east, west, north and south of it.
    for (const Case& k : {Case{{40, 0, -48}, "East"}, Case{{0, 0, -90}, "South"}, Case{{-12, 0, -49}, "West"},
                          Case{{20, 0, -30}, "East"}, Case{{-20, 0, -30}, "West"}}) {
        SCOPED_TRACE(k.side);
        // No step follows the move: nearestPoint() works from the hero's position at the moment of
        // the call.
        hero->setPosition(k.hero);
        // The last two cases are ties. From (20, 0, -30), East at (10, 0, -50) and North at (0, 0,
        // -40) both have a squared distance of 500, and East wins; on the other side West wins
        // over North in the same way. So on equal distances the side listed earlier in `Points` is
        // kept, and reordering that list would change the result.
        EXPECT_EQ(altar.nearestPoint()->gameObject()->name, k.side);
    }
}

TEST_F(PlaceServices, APlacesDoorOpensItsPanelForTheHeroOnly) {
    open();
    PortalR& portal = at<PortalR>("Portal");
    // A forge or market not yet taken does nothing; the altar's door makes it the tapped altar.
    at<DoorPl>("ForgeDoor").touched();
    at<DoorPl>("MarketDoor").touched();
    EXPECT_FALSE(admin->guiPortal->activeSelf());
    EXPECT_TRUE(AdministratorRansak::guiOn);
    at<DoorPl>("AltarDoor").touched();
    EXPECT_EQ(AdministratorRansak::clickedAltar.get(), at<AltarR>("Altar").transform());

    // The collisions are made by hand with only the rigidbody filled in, as that is how the door
    // tells who ran into it. This unit is on the hero's side, so belonging to his army is not
    // enough to open the panel. The calls to touched() above go past this check.
    Collision byOther;
    Stats& other = unit();
    byOther.rigidbody = other.gameObject()->GetComponent<Rigidbody>();
    at<DoorPl>("PortalDoor").OnCollisionEnter(byOther);
    EXPECT_FALSE(admin->guiPortal->activeSelf());
    Collision byHero;
    byHero.rigidbody = admin->PlayerB->GetComponent<Rigidbody>();
    at<DoorPl>("PortalDoor").OnCollisionEnter(byHero);
    EXPECT_TRUE(admin->guiPortal->activeSelf());
    EXPECT_EQ(AdministratorRansak::clickedPortal.get(), &portal);
}

}  // namespace
