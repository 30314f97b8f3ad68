// Guard troops and what they hold: the muster, the posts after a death, the taking of a town, market, forge
// or plain place and its timeline, the town's dressing and rewards; captain spawners, free units and
// dressed spots.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "RaidMaps.h"
#include "combat/Stats.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "raid/AdministratorRansak.h"
#include "raid/Burn.h"
#include "raid/Castel.h"
#include "raid/ForgeR.h"
#include "raid/Free.h"
#include "raid/GuardsArmy.h"
#include "raid/MarketR.h"
#include "raid/PlaceB.h"
#include "raid/Town.h"
#include "raid/Warriors.h"
#include "raid/spawnerCp.h"

using namespace zd;
using ::testing::ElementsAre;
using zd::testing::TempDir;

namespace {

// A plain fighter: its Stats and a body, no AI (the guards keep still at their posts).
std::string fighter(const std::string& name, const std::string& tag, const std::string& foes, int command = 0,
                    int rank = 0) {
    // Each raw string stops just inside a JSON quote or before a bare number, and the next piece
    // carries on from there, so name, tag and foes go in unescaped. Kinematic bodies without
    // gravity stay where they are put, which the position checks rely on. The 100 heal is what
    // kill() has to exceed.
    return R"({"object": {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider", "radius": 0.4},
        {"type": "Stats", "Foes": ")" +
           foes + R"(", "heal": 100, "damage": 5, "Commander": )" + std::to_string(command) + R"(, "rank": )" +
           std::to_string(rank) + R"(, "hits": ["Hit"], "hurted": ["Hit"], "deaths": ["Hit"], "volume": [1, 1, 1]},
        {"type": "Powers"}]}})";
}

// Builds a JSON array of numbered paths: prefix "Guards/Post" with n 2 gives ["Guards/Post0",
// "Guards/Post1"], and n 0 gives []. The numbers must match those children() gives to the objects.
std::string names(const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + "\"" + prefix + std::to_string(i) + "\"";
    return "[" + out + "]";
}

// Every entry starts with ", " so the list can follow earlier children; a caller that puts it
// first has to cut those two characters. The x runs in steps of 1.5 from -8, so 24 posts reach
// from -8 to 26.5.
std::string children(const std::string& prefix, int n, float z) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += ", {\"name\": \"" + prefix + std::to_string(i) + "\", \"position\": [" + std::to_string(i * 1.5 - 8) +
               ", 0, " + std::to_string(z) + "]}";
    return out;
}

// The guarded place of kind "Town", "DefenceTown", "Market", "Forge" or none (a plain place), and its troop.
std::string guarded(const std::string& kind) {
    // Both stay empty for a kind that matches no branch below, such as "Plain"; the troop then
    // stands alone with no place linked to it.
    std::string place, link;
    // Shared by all three building kinds. It ends without a comma, so a branch that adds more
    // fields must supply one, while the forge closes its component straight after it.
    const std::string marks = R"("Fire": "Place/Fire", "BannerA": "Place/BannerA", "BannerB": "Place/BannerB",
        "fireAudio": "Burning")";
    // Opens with a comma because it follows the components array, and closes the place object
    // itself. Fire and BannerB start inactive and BannerA active: the starting state that the
    // timeline test sees reversed step by step. Positions are local to the place at z -20, so S0
    // ends up at (4, 0, -18).
    const std::string parts = R"(, "children": [{"name": "Fire", "active": false}, {"name": "BannerA"},
        {"name": "BannerB", "active": false}, {"name": "Army", "position": [0, 0, 6]},
        {"name": "Point", "position": [0, 0, 4]}, {"name": "WellSpot", "position": [3, 0, 0]},
        {"name": "H0", "position": [-4, 0, 0]}, {"name": "H1", "position": [-6, 0, 0]},
        {"name": "H2", "position": [-8, 0, 0]}, {"name": "S0", "position": [4, 0, 2]},
        {"name": "S1", "position": [5, 0, 2]}]})";
    // The two towns differ in the reward number alone. With 0 the amount of 250 is paid as gold;
    // with 1 the map's townDefense takes its place.
    if (kind == "Town" || kind == "DefenceTown") {
        place =
            R"({"name": "Place", "position": [0, 0, -20], "components": [{"type": "AudioSource"},
            {"type": "Town", "reward": )" +
            std::string(kind == "Town" ? "0" : "1") + R"(, "amount": 250, "Army": "Place/Army", )" + marks +
            R"(, "wellPlace": "Place/WellSpot", "housePlace1": ["Place/H0"], "housePlace2": ["Place/H0", "Place/H1"],
              "housePlace3": ["Place/H0", "Place/H1", "Place/H2"], "Wells": ["Well"], "Houses": ["House"]}])" +
            parts;
        link = R"("town": "Place", )";
    } else if (kind == "Market") {
        place = R"({"name": "Place", "position": [0, 0, -20], "components": [{"type": "AudioSource"},
            {"type": "MarketR", "Point": "Place/Point", )" +
                marks + R"(, "stallPlace": ["Place/S0", "Place/S1"], "Stalls": ["Stall"]}])" + parts;
        link = R"("market": "Place", )";
    } else if (kind == "Forge") {
        place = R"({"name": "Place", "position": [0, 0, -20], "components": [{"type": "AudioSource"},
            {"type": "ForgeR", "Point": "Place/Point", )" +
                marks + "}]" + parts;
        link = R"("forge": "Place", )";
    }
    // There are 24 posts but 6 views, so views repeat along the posts: the warrior at index 7
    // looks toward view 1. The substr(2) drops the leading comma of the first child, while the
    // views keep theirs because they follow the posts.
    std::string troop = R"({"name": "Guards", "components": [{"type": "GuardsArmy", )" + link + R"("numbers": )" +
                        names("Guards/Post", 24) + R"(, "views": )" + names("Guards/View", 6) + R"(}], "children": [)" +
                        children("Post", 24, -6).substr(2) + children("View", 6, -40) + "]}";
    // The comma between the two objects is added only when there is a place, since a leading comma
    // would break the objects array of the scene.
    return place.empty() ? troop : place + ",\n" + troop;
}

// Wraps the given objects with what each test scene shares: the administrator, its canvas, a hero
// and the roster. The hero stands at z 200, far from the guards' posts near z -6. Objects come
// last in the array, so they must be passed without a trailing comma.
std::string scene(const std::string& objects) {
    // Every knight type maps to the one template Kn and every zidadoz type to Ko. Whatever type or
    // level a muster picks, the tests know the name and the team of the unit that appears.
    std::string roster = R"({"type": "Warriors")";
    for (int k = 1; k <= 18; ++k) roster += ", \"knightsType" + std::to_string(k) + "Ad\": [\"Kn\"]";
    for (int t = 1; t <= 7; ++t) roster += ", \"zidadozType" + std::to_string(t) + "Ad\": [\"Ko\"]";
    roster += "}";
    return R"({"objects": [
      {"name": "Admin", "components": [{"type": "AdministratorRansak", "townDefense": 3, "PlayerB": "Hero",
        "CameraStr": "CameraStr", "textPlaces": "Canvas/Places", "textGold": "Canvas/Gold",
        "textDefenders": "Canvas/Defenders", "guiMain": "Canvas/Top", "guiMainB": "Canvas/Bottom",
        "Life": "Canvas/Life", "Energy": "Canvas/Energy"},
        {"type": "AudioSource"}]},
      {"name": "CameraStr", "position": [0, 26, 0]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Top", "components": [{"type": "RectTransform"}]},
        {"name": "Bottom", "components": [{"type": "RectTransform"}]},
        {"name": "Life", "components": [{"type": "RectTransform"}]},
        {"name": "Energy", "components": [{"type": "RectTransform"}]},
        {"name": "Places", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Gold", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Defenders", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Hero", "tag": "TeamB", "position": [0, 0, 200], "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, {"type": "CapsuleCollider"},
        {"type": "Stats", "Foes": "TeamA", "heal": 1000, "Commander": 6, "rank": 2}, {"type": "Powers"}]},
      {"name": "Roster", "components": [)" +
           roster + "]},\n" + objects + "]}";
}

// The folder is written on the first call and then shared by every test that asks for it, the
// fixture's as well as the town dressing test, so its files must be treated as read-only. The
// static TempDir outlives the tests, which keeps the returned reference valid.
const TempDir& content() {
    static TempDir d;
    // The lambda is run for its writes; the bool merely makes the language run it once.
    [[maybe_unused]] static bool once = [] {
        d.write("templates/Kn.json", fighter("Kn", "TeamA", "TeamB"));
        d.write("templates/Ko.json", fighter("Ko", "TeamB", "TeamA"));
        d.write("templates/Captain.json", fighter("Captain", "TeamA", "TeamB", 5, 4));
        d.write("templates/Well.json", R"({"object": {"name": "Well"}})");
        d.write("templates/Stall.json", R"({"object": {"name": "Stall"}})");
        d.write("templates/House.json", R"({"object": {"name": "House",
            "components": [{"type": "Burn", "fire": "House/Flames"}],
            "children": [{"name": "Flames", "position": [0, 3, 0]}]}})");
        // Four buildings are written although a spot is expected to choose among the first three;
        // the fourth exists so that the test can notice it being chosen.
        for (int b = 0; b < 4; ++b)
            d.write("templates/Bld" + std::to_string(b) + ".json",
                    R"({"object": {"name": "Bld)" + std::to_string(b) + R"("}})");
        d.write("assets/AudioClip.json", R"({"Burning": {"length": 1}, "Hit": {"length": 0.2}})");
        // The kind serves as both scene name and argument of guarded(). "Plain" matches none of
        // its branches and so yields the troop without a building.
        for (const char* kind : {"Town", "DefenceTown", "Market", "Forge", "Plain"})
            d.write(std::string("scenes/") + kind + ".json", scene(guarded(kind)));
        // This scene has no "Guards" and no "Place" object, so troop() must not be used on it. The
        // captain's post lies 2 ahead of the spawner, apart from the spawner itself, so that the
        // test can tell the two positions apart.
        d.write("scenes/Spawners.json", scene(R"(
          {"name": "Spawner", "position": [10, 0, 0], "rotation": [0, 90, 0], "components": [{"type": "spawnerCp",
            "capitanAd": "Captain", "numbre": "Spawner/Post", "view": "Spawner/View"}],
            "children": [{"name": "Post", "position": [0, 0, 2]}, {"name": "View", "position": [0, 0, 20]}]},
          {"name": "Loner", "components": [{"type": "Free", "unit": "Kn", "number": "Loner/Post", "view": "Loner/View"}],
            "children": [{"name": "Post", "position": [-10, 0, 0], "rotation": [0, 45, 0]},
                         {"name": "View", "position": [-10, 0, 20]}]},
          {"name": "Spot", "position": [0, 0, 30], "rotation": [0, 30, 0], "components": [{"type": "PlaceB",
            "bildings": ["Bld0", "Bld1", "Bld2", "Bld3"]}]})"));
        return true;
    }();
    return d;
}

// Each test calls open() first: it stores the player data, loads the scene and sets admin. The
// lookups after that go by object name, and apart from place() they dereference what they find, so
// the name must exist in the loaded scene.
class GuardedPlaces : public zd::testing::EngineTest {
protected:
    GuardedPlaces() : EngineTest(content().options()) {}
    void TearDown() override {
        t.run(1);  // the roster's preload completes, so the engine ends with no load pending
        EngineTest::TearDown();
        zd::testing::resetGameStatics();
    }

    // Loads the scene; its troop musters `armySize` knights from the first frame on.
    void open(const std::string& name, int armySize) {
        // Player data and variables are set before the load, so they are already in place when the
        // scene's components first read them.
        PlayerData::SetInt("AarmySize", armySize);
        PlayerData::SetInt("playerLevel", 1);
        PlayerData::SetInt("AknightsLevel", 0);
        PlayerData::SetString("AkorlansLevels", "1,0,0,0,0,0,0");
        Variables::cityD = "A";
        Variables::difficulty = 1;
        Variables::frames = 100;  // 0.01 s frames, so the 0.02 s gaps show
        t.engine().loadScene(name);
        admin = AdministratorRansak::admin;
    }
    GuardsArmy& troop() { return *t.engine().find("Guards")->GetComponent<GuardsArmy>(); }
    // Returns null in a scene without a building, which the timeline test uses to recognise the
    // plain place.
    GameObject* place() { return t.engine().find("Place"); }
    std::string text(const char* path) { return t.engine().find(path)->GetComponent<Text>()->text; }
    // The damage is far above the heal of any fighter built here, so one call kills. Tests read
    // the results straight afterwards without a step, so they also require that a death is handled
    // within the call.
    void kill(Stats& s) { s.takeDamage(1e6f, 0, 0, nullptr, {}); }
    // Matches the whole name and skips objects that are already destroyed but still listed by the
    // engine.
    int count(const std::string& name) {
        int n = 0;
        for (const auto& go : t.engine().objects())
            if (go->name == name && go->alive()) ++n;
        return n;
    }

    AdministratorRansak* admin = nullptr;
};

TEST_F(GuardedPlaces, ATroopOfTenMustersOneKnightEvery0p02SecondsAtItsPosts) {
    open("Town", 10);
    std::vector<double> came;
    std::size_t n = 0;
    GuardsArmy* g = nullptr;
    // Steps frame by frame instead of running a whole second, because the moment at which each
    // knight joins has to be noted.
    while (Time::time < 1) {
        t.step();
        if (!g) g = &troop();
        // Notes one time per frame however many joined in it. If two knights came in the same
        // frame the list would end up shorter than ten, so the size check below also proves that
        // they came singly.
        if (g->warriors.size() > n) came.push_back(Time::time);
        n = g->warriors.size();
    }
    EXPECT_FLOAT_EQ(g->size, 10);
    // The town and its troop together count as one place, not two.
    EXPECT_EQ(text("Places"), "0/1");
    EXPECT_THAT(AdministratorRansak::GuardArmys, ElementsAre(g));
    ASSERT_EQ(came.size(), 10u);
    // The tolerance is half of a 0.01 s frame, so a gap of one frame or of three fails.
    for (std::size_t k = 1; k < came.size(); ++k) EXPECT_NEAR(came[k] - came[k - 1], 0.02, 0.005);
    for (std::size_t i = 0; i < g->warriors.size(); ++i) {
        SCOPED_TRACE(i);
        Stats& w = *g->warriors[i];
        EXPECT_EQ(w.Commander, Stats::Command::guards);
        EXPECT_EQ(w.command.get(), g->gameObject());
        EXPECT_EQ(w.transform()->parent(), g->transform());
        EXPECT_EQ(w.number.get(), g->numbers[i].get());
        EXPECT_EQ(w.view.get(), g->views[i % 6].get());
        EXPECT_LT(Vector3::Distance(w.transform()->position(), g->numbers[i]->position()), 1e-3f);
        EXPECT_TRUE(w.CompareTag("TeamA"));
    }
}

TEST_F(GuardedPlaces, SurvivorsOfADeathFightAndCloseUpFromTheFirstPost) {
    open("Plain", 4);
    t.run(0.5);
    GuardsArmy& g = troop();
    ASSERT_EQ(g.warriors.size(), 4u);
    // A copy, because the troop's own list shrinks at the death and the old order is needed for
    // comparison.
    const std::vector<Ref<Stats>> before = g.warriors;
    // Put into Follow by hand, so that one survivor is not idle when the death is announced.
    before[2]->state = Stats::State::Follow;
    // The first in line dies, so every survivor has to move up: the one from post 1 takes post 0,
    // and the one from post 3 takes post 2. A death at the end of the line would move nobody.
    kill(*before[0]);
    ASSERT_EQ(g.warriors.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.warriors[i].get(), before[i + 1].get());
        EXPECT_EQ(g.warriors[i]->number.get(), g.numbers[i].get());
        EXPECT_EQ(g.warriors[i]->view.get(), g.views[i].get());
    }
    // Idle units join the fight; one already moving keeps its state.
    EXPECT_EQ(before[1]->state, Stats::State::Combat);
    EXPECT_EQ(before[2]->state, Stats::State::Follow);
    EXPECT_EQ(before[3]->state, Stats::State::Combat);
    // One death does not count the place; that takes the whole troop.
    EXPECT_EQ(text("Places"), "0/1");
}

TEST_F(GuardedPlaces, TheLastDeathTakesThePlaceOnItsTimeline) {
    struct Case {
        const char* scene;
        bool building;    // a town, market or forge: fire and banners
        double defeated;  // when it counts as taken, from the last death
        double counted;   // when the place counts toward the win
        int gold;         // paid when it counts
    };
    // The town counts as defeated at once, the market and forge with the change of banners at 4 s.
    // The -1 of the plain place is not compared, since it has no building to ask.
    const Case cases[] = {
        {"Town", true, 0, 8, 250},
        {"Market", true, 4, 8, 0},
        {"Forge", true, 4, 8, 0},
        {"Plain", false, -1, 6, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scene);
        open(k.scene, 2);
        AdministratorRansak::sound = true;
        t.run(0.5);
        GuardsArmy& g = troop();
        ASSERT_EQ(g.warriors.size(), 2u);
        // Looked up through the base type, so the same checks serve town, market and forge. The
        // assertion after it ties a null to the plain case, so the building checks cannot be
        // skipped unnoticed for the others.
        GuardedPlace* p = place() ? place()->GetComponent<GuardedPlace>() : nullptr;
        ASSERT_EQ(p != nullptr, k.building);
        // A Ref turns false once its object is destroyed, which the last checks of the round
        // depend on; g itself must not be used after that point.
        Ref<GameObject> troopObject = g.gameObject();
        // Drops whatever sounded during the muster, so the list holds the sounds from the deaths
        // on.
        AudioRecord::get().clear();
        // Killed from the back, because the first death shortens the list; index 0 is still valid
        // for the second.
        kill(*g.warriors[1]);
        kill(*g.warriors[0]);
        const double died = Time::time;
        // Read after both deaths, so the money for the kills is already in it and the later
        // difference is the place's reward alone.
        const float gold = AdministratorRansak::gold;  // with the kills' own
        EXPECT_TRUE(AdministratorRansak::GuardArmys.empty());
        // Runs on to s seconds after the last death, whatever has passed already: at(4.05) after
        // at(3.95) runs 0.1 s. Calls must therefore go forward in time.
        auto at = [&](double s) { t.run(died + s - Time::time); };
        if (p) {
            EXPECT_TRUE(p->Fire->activeSelf());
            std::vector<float> burning;
            for (const AudioEvent& e : AudioRecord::get().events())
                if (e.clip == "Burning") burning.push_back(e.volumeScale);
            // Exactly one burning sound, at volume scale 3; a second one, say one for each death,
            // would fail.
            EXPECT_THAT(burning, ElementsAre(3.0f));
            EXPECT_EQ(p->defeated, k.defeated == 0);
            // Each moment is bracketed by 0.05 s, five frames, on both sides: here the banners
            // still stand as before, and at 4.05 they have changed.
            at(3.95);
            EXPECT_TRUE(p->BannerA->activeSelf());
            EXPECT_FALSE(p->BannerB->activeSelf());
            at(4.05);
            EXPECT_FALSE(p->BannerA->activeSelf());
            EXPECT_TRUE(p->BannerB->activeSelf());
            EXPECT_TRUE(p->defeated);
            EXPECT_TRUE(p->Fire->activeSelf());
        }
        // For a building this is 7.95 s and for the plain place 5.95 s, just before the count and
        // the gold change together.
        at(k.counted - 0.05);
        EXPECT_EQ(text("Places"), "0/1");
        EXPECT_FLOAT_EQ(AdministratorRansak::gold, gold);
        at(k.counted + 0.05);
        EXPECT_EQ(text("Places"), "1/1");
        EXPECT_FLOAT_EQ(AdministratorRansak::gold, gold + float(k.gold));
        if (p) {
            EXPECT_FALSE(p->Fire->activeSelf());
        }
        // Stays 0 even for the town that pays gold; the defence town is the one that raises it, as
        // its own test shows.
        EXPECT_EQ(AdministratorRansak::towns, 0);
        // The troop's object goes 12 s after the last death in all four cases, though the plain
        // place counts two seconds earlier than the others.
        at(11.95);
        EXPECT_TRUE(troopObject);
        at(12.05);
        EXPECT_FALSE(troopObject);
        AdministratorRansak::sound = false;
        // All four rounds share one fixture, whose teardown comes after the loop, so the statics
        // have to be cleared here before the next scene loads.
        zd::testing::resetGameStatics();
    }
}

TEST_F(GuardedPlaces, ADefenceTownRaisesTheGarrisonOfThePlayersCastles) {
    open("DefenceTown", 2);
    GameObject* keep = t.create("Keep");
    keep->AddComponent<AudioSource>();
    Castel* castel = keep->AddComponent<Castel>();
    t.run(0.5);
    Town& town = *place()->GetComponent<Town>();
    // The scene file says 250; for this reward the town has replaced it with the administrator's
    // value by now.
    EXPECT_EQ(town.amount, 3);  // the map's townDefense
    // The castle is the player's, as its capture leaves it.
    std::erase_if(AdministratorRansak::CastelA, [&](const Ref<Castel>& c) { return c.get() == castel; });
    AdministratorRansak::CastelB.push_back(castel);
    castel->Team = "TeamB";
    // Recomputes the castle's limits for its new team, giving the 6 from which the rise is
    // measured.
    castel->updateCastel();
    admin->updateDeffenders(0);
    ASSERT_EQ(castel->maxWarriors, 6);
    EXPECT_EQ(text("Defenders"), "0/6");
    GuardsArmy& g = troop();
    kill(*g.warriors[1]);
    kill(*g.warriors[0]);
    // Stops 0.1 s short of the 8 s at which a town counts; the 0.2 s after the next check carries
    // it past.
    t.run(7.9);
    EXPECT_EQ(castel->maxWarriors, 6);
    t.run(0.2);
    // 6 from before plus the town's amount of 3.
    EXPECT_EQ(Warriors::armyCatelB, 9);
    EXPECT_EQ(castel->maxWarriors, 9);
    EXPECT_EQ(castel->warriorsOut, 6);  // the sortie stays as it was
    EXPECT_EQ(AdministratorRansak::towns, 1);
    EXPECT_EQ(text("Defenders"), "0/9");
    EXPECT_FLOAT_EQ(AdministratorRansak::gold, 24);  // the kills' own, and no town gold
}

// Builds its own engine for each seed instead of using the fixture, because the seed is an engine
// option and has to be set before the engine exists. Several seeds give the choice of layout a
// chance to differ.
TEST(TownDressing, AWellAndOneLayoutOfHousesThatBurnWithTheTown) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        TestOptions o = content().options();
        o.seed = seed;
        TestEngine e(std::move(o));
        PlayerData::SetInt("AarmySize", 2);
        Variables::cityD = "A";
        Variables::difficulty = 1;
        e.engine().loadScene("Town");
        e.step();
        Town& town = *e.engine().find("Place")->GetComponent<Town>();
        // The three layouts have one, two and three places, so equality with one of them also
        // settles how many houses to expect.
        EXPECT_TRUE(town.housePlace == town.housePlace1 || town.housePlace == town.housePlace2 ||
                    town.housePlace == town.housePlace3);
        std::vector<Vector3> houses;
        for (Transform* c : town.transform()->children()) {
            if (c->gameObject()->name != "House") continue;
            houses.push_back(c->position());
            // Its flames burn under the town's fire.
            Burn& burn = *c->gameObject()->GetComponent<Burn>();
            // The flames start as a child of the house template and are moved under the town's
            // Fire, so activating that one object lights every house. They are dark now because
            // Fire itself is inactive.
            EXPECT_EQ(burn.fire->transform()->parent(), town.Fire->transform());
            EXPECT_FALSE(burn.fire->activeInHierarchy());
        }
        // Must hold before the loop, which pairs the two lists by index and so also requires that
        // houses are set out in the order of the layout.
        ASSERT_EQ(houses.size(), town.housePlace.size());
        for (std::size_t i = 0; i < houses.size(); ++i)
            EXPECT_LT(Vector3::Distance(houses[i], town.housePlace[i]->position()), 1e-3f);
        int wells = 0;
        for (Transform* c : town.transform()->children()) wells += c->gameObject()->name == "Well";
        EXPECT_EQ(wells, 1);
        e.run(1);  // the roster's preload completes, so the engine ends with no load pending
        EXPECT_THAT(e.faults(), ::testing::IsEmpty());
        zd::testing::resetGameStatics();
    }
}

TEST_F(GuardedPlaces, AMarketSetsOutItsStalls) {
    open("Market", 2);
    t.step();
    MarketR& market = *place()->GetComponent<MarketR>();
    EXPECT_FALSE(market.defeated);
    EXPECT_FALSE(market.player);
    std::vector<Vector3> stalls;
    for (Transform* c : market.transform()->children())
        if (c->gameObject()->name == "Stall") stalls.push_back(c->position());
    // Compares order as well as position, and exactly: one stall template fills both places,
    // giving (4, 0, -18) and then (5, 0, -18).
    EXPECT_THAT(stalls, ElementsAre(market.stallPlace[0]->position(), market.stallPlace[1]->position()));
}

TEST_F(GuardedPlaces, ACaptainsDeathGivesItsPlaceAFreeUnitsTellsNobody) {
    open("Spawners", 2);
    t.step(3);
    // The captain is the one place here; the free unit and the dressed spot add nothing to the
    // total.
    EXPECT_EQ(text("Places"), "0/1");
    spawnerCp& spawner = *t.engine().find("Spawner")->GetComponent<spawnerCp>();
    ASSERT_TRUE(spawner.stats);
    Stats& captain = *spawner.stats;
    EXPECT_EQ(captain.transform()->parent(), spawner.transform());
    // The captain appears at the spawner itself and is given the post as its number, unlike the
    // free unit below, which appears right at its post.
    EXPECT_LT(Vector3::Distance(captain.transform()->position(), spawner.transform()->position()), 1e-3f);
    EXPECT_EQ(captain.number.get(), spawner.numbre.get());
    EXPECT_EQ(captain.view.get(), spawner.view.get());
    EXPECT_EQ(captain.dialogue.get(), nullptr);

    GameObject& loner = *t.engine().find("Loner");
    Free& free = *loner.GetComponent<Free>();
    ASSERT_EQ(count("Kn"), 1);
    Stats* unit = nullptr;
    for (Transform* c : loner.transform()->children())
        if (c->gameObject()->name == "Kn") unit = c->gameObject()->GetComponent<Stats>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Commander, Stats::Command::free);
    EXPECT_EQ(unit->command.get(), &loner);
    EXPECT_EQ(unit->number.get(), free.number.get());
    EXPECT_EQ(unit->view.get(), free.view.get());
    EXPECT_LT(Vector3::Distance(unit->transform()->position(), free.number->position()), 1e-3f);

    // Both die at the same moment, so a count from the unit's death would show as a wrong text in
    // one of the two checks, at 5.9 s or at 6.1 s.
    kill(*unit);
    kill(captain);
    t.run(5.9);
    EXPECT_EQ(text("Places"), "0/1");
    t.run(0.2);
    EXPECT_EQ(text("Places"), "1/1");
}

TEST_F(GuardedPlaces, ADressedSpotPlacesOneOfItsFirstThreeBuildingsOnce) {
    open("Spawners", 2);
    t.step(3);
    const Transform& spot = *t.engine().find("Spot")->transform();
    int built = 0;
    for (const auto& go : t.engine().objects()) {
        // rfind with position 0 tests for the prefix alone, so any of the four buildings is
        // caught, including the one that must not appear.
        if (go->name.rfind("Bld", 0) != 0 || !go->alive()) continue;
        ++built;
        EXPECT_NE(go->name, "Bld3");
        EXPECT_LT(Vector3::Distance(go->transform()->position(), spot.position()), 1e-3f);
        const float yaw = go->transform()->eulerAngles().y;
        // Checks that the turn is a whole number of degrees without fixing which, since the angle
        // may vary.
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3) << go->name;
    }
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(t.engine().find("Spot")->GetComponent<PlaceB>()->done);
}

}  // namespace

namespace {

// The map of every kind of place as the game ships it: its guarded places count in, their troops stand at their
// posts, and a tap on the market through the strategic camera offers the attack on it.
class ShippedMapPlaces : public zd::testing::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        zd::testing::resetGameStatics();
    }
};

TEST_F(ShippedMapPlaces, TroopsStandAtTheirPlacesAndATapOnTheMarketOffersItsAttack) {
    Variables::cityD = "A";
    PlayerData::SetInt("AarmySize", 12);
    PlayerData::SetInt("playerLevel", 3);
    Localization& loc = Localization::get();
    // English is picked by its code, not by a fixed index, because the labels compared at the end
    // are English words.
    for (std::size_t i = 0; i < loc.locales.size(); ++i)
        if (loc.locales[i].code == "en") loc.select(int(i));
    t.engine().loadScene(zd::testing::everyPlaceMap());
    t.run(3);
    AdministratorRansak& a = *AdministratorRansak::admin;
    // Five places count although three guard troops are listed below, so the total is not the
    // number of troops.
    EXPECT_EQ(a.textPlaces->text, "0/5");
    ASSERT_EQ(AdministratorRansak::GuardArmys.size(), 3u);
    for (const Ref<GuardsArmy>& g : AdministratorRansak::GuardArmys) {
        SCOPED_TRACE(g->gameObject()->name);
        ASSERT_EQ(g->warriors.size(), 12u);
        for (const Ref<Stats>& w : g->warriors) {
            // Height is left out, as a post and the ground under a fighter may differ; half a unit
            // leaves room for small shifts.
            const Vector3 at = w->transform()->position(), post = w->number->position();
            EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {post.x, 0, post.z}), 0.5f);
        }
    }
    // The town stands dressed: one house at each place of its layout.
    const Town& town = *t.engine().find("TownMill")->GetComponent<Town>();
    std::size_t houses = 0;
    for (Transform* c : town.transform()->children())
        houses += c->gameObject()->name.rfind("TownHouse", 0) == 0 ? 1 : 0;
    EXPECT_EQ(houses, town.housePlace.size());
    EXPECT_GE(houses, 3u);

    // The strategic camera behind the market (its troop stands in front of it); a finger on its building.
    GameObject& market = *t.engine().find("Market");
    Transform& camera = *a.CameraStr->transform();
    // The camera stands 20 to the +x side and 26 up, turned toward -x and tilted 55 degrees down.
    // Its centre ray falls 26 over about 18 units, so it meets the market's level about 2 from its
    // origin, which keeps the building well inside the view.
    camera.setPosition(market.transform()->position() + Vector3{20, 26, 0});
    camera.setRotation(Quaternion::Euler(55, -90, 0));
    const Vector3 p = Camera::main()->WorldToScreenPoint(market.transform()->position() + Vector3{0, 2.5f, 0});
    // The point comes from the same camera that the tap goes through, aimed 2.5 above the market's
    // origin to meet the building. The step before touchUp gives the game a frame with the finger
    // down; without it press and release would fall together.
    Input::touchDown(0, {p.x, p.y});
    t.step();
    Input::touchUp(0);
    t.step(3);
    EXPECT_TRUE(a.guiPlaces->activeSelf());
    EXPECT_EQ(a.textGuiPlaces->text, "Market");
    EXPECT_EQ(a.buttonTextPlaces->text, "Attack");
    // The objective is the market's Point, where an attack is to go, and not the building that was
    // tapped.
    EXPECT_EQ(a.clikedObjetive.get(), market.GetComponent<MarketR>()->Point.get());
}

}  // namespace
