// The third tutorial as "tutorial2" carries it: the stages from the first box through the sword, six recruits
// and the way out to the first place; the win with the lesson's own experience and the city after it; the fall
// that starts the lesson again after 1 s, and one end a lesson whichever comes first.
#include <gmock/gmock.h>

#include "EngineTest.h"
#include "GameStatics.h"
#include "StrategicOrder.h"
#include "combat/CameraCollision.h"
#include "combat/Stats.h"
#include "core/LoadingPanel.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/Animator.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "raid/AdministratorRansak.h"
#include "raid/Door.h"
#include "raid/Tavern.h"
#include "raid/Warriors.h"
#include "raid/tutorial2.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// The sword scene, from the hero's step into the trigger to its end.
constexpr double kSwordScene = 0.3 + 0.5 + 1 + 0.3 + 1.6;

// The stage helpers build on each other: readFirstBox, takeSword and recruitAndLeave must run in
// that order, because each starts on the screen the one before leaves behind. A failed ASSERT
// inside a helper ends only that helper, so the test body goes on and later checks may fail as a
// consequence.
class ThirdTutorial : public EngineTest {
protected:
    ThirdTutorial() {
        zd::testing::resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
        MenuAdmin::newGame();
        // As the first two tutorials leave the save.
        PlayerData::SetInt("game", 2);
        // These writes must follow newGame, whose own save has 18 troops of the first type; the
        // third lesson starts from none.
        PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0");
        PlayerData::SetInt("AarmySize", 6);
    }
    // The time scale and the last load are static, so a test that ends at half speed would
    // otherwise slow the next one.
    ~ThirdTutorial() override {
        Time::timeScale = 1;
        zd::testing::resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
    }

    // Two frames pass before the component is handed out, so the scene has started by the time a
    // test looks at it. Every call loads a new scene and so needs a new reference.
    tutorial2& load() {
        t.engine().loadScene("tutorial2");
        t.step(2);
        return *GameObject::Find("Tutorial")->GetComponent<tutorial2>();
    }
    static AdministratorRansak& admin() { return *AdministratorRansak::admin; }
    static std::string requested() { return LoadingPanel::lastLoad ? LoadingPanel::lastLoad->scene : ""; }
    // An object by its path from an active root, hidden or not.
    static GameObject& object(const std::string& path) {
        // Only the first slash splits the path: "Canvas/Dialogue2/Next" becomes the root "Canvas"
        // and the child path "Dialogue2/Next". Without a slash, substr up to npos keeps the whole
        // name as the root.
        const std::size_t slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        Transform* at = root && slash != std::string::npos ? root->transform()->Find(path.substr(slash + 1)) : nullptr;
        GameObject* go = slash == std::string::npos ? root : at ? at->gameObject() : nullptr;
        // A wrong path throws with its name, so the test fails there instead of going on with a
        // null object.
        if (!go) throw std::logic_error("no " + path);
        return *go;
    }
    // This looks at the whole chain of parents: a button whose own flag is set still counts as
    // hidden while its box is closed.
    static bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    static std::string text(const std::string& path) { return object(path).GetComponent<Text>()->text; }
    // The pulses are judged by the x scale alone; 1 is a button at rest.
    static float scale(const Ref<GameObject>& go) { return go->transform()->localScale.x; }

    // Stage 1: the first box opens by itself; its two pages, then its Ok.
    void readFirstBox() {
        // The box opens after 1 s, so 1.5 s leaves some room without hiding a box that comes much
        // too late.
        ASSERT_TRUE(t.runUntil([] { return shown("Canvas/Dialogue2/Next"); }, 1.5));
        ASSERT_TRUE(UI::tap(object("Canvas/Dialogue2/Next")));
        t.step();
        // Ok is tapped one frame after Next, once the second page has had its turn to appear.
        ASSERT_TRUE(UI::tap(object("Canvas/Dialogue2/Ok")));
        t.run(0.3);
    }
    // Stage 2: the hero's walk into the rock's trigger, and the sword scene to its end.
    void takeSword() {
        GameObject& hero = *admin().PlayerB;
        // The hero is put straight onto the stone, and the two frames after it let the trigger
        // notice him. No walking is simulated.
        hero.transform()->setPosition(object("SwordStone").transform()->position());
        t.step(2);
        // The constant adds up to 3.7 s. The next tap needs the box that opens only at the end of
        // the scene.
        t.run(kSwordScene);
        ASSERT_TRUE(UI::tap(object("Canvas/Dialogue3/Next")));
        t.step();
        ASSERT_TRUE(UI::tap(object("Canvas/Dialogue3/Ok")));
        t.run(0.3);
    }
    void enterTavern() {
        // The door's handler is called directly with the hero's Stats, so entering does not depend
        // on where he stands or on a collision.
        object("Tavern/Door").GetComponent<Door>()->touched(*admin().PlayerB->GetComponent<Stats>());
        t.run(0.3);
    }
    void recruit(int n) {
        // One tap adds one warrior of the first row, and the loop stops at the first tap that is
        // not taken. Six of them are what the win later saves as "6,0,0,0,0,0,0".
        for (int i = 0; i < n; ++i) ASSERT_TRUE(UI::tap(object("Canvas/Recruit/Row0/Add")));
        t.step();
    }
    // Stages 3 and 4: six recruits in the tavern and the way out, then the last box.
    void recruitAndLeave() {
        enterTavern();
        recruit(6);
        ASSERT_TRUE(UI::tap(object("Canvas/Recruit/Ready")));
        // The last box opens about 1 s after the way out, so 1.3 s is enough for its Ok to be
        // there.
        t.run(1.3);
        ASSERT_TRUE(UI::tap(object("Canvas/Dialogue4/Ok")));
        t.run(0.3);
    }
    static void nothingSaved() {
        EXPECT_EQ(PlayerData::GetInt("game"), 2);
        EXPECT_EQ(PlayerData::GetInt("playerLevel"), 1);
        // An absent key turns into an empty string here and fails the comparison, so the troop
        // list must be present as well as all zeros.
        EXPECT_EQ(PlayerData::GetString("AkorlansWarriors").value_or(""), "0,0,0,0,0,0,0");
    }
};

TEST_F(ThirdTutorial, TheTavernsEnterOrderTakesTheHeroInFromAnywhereOnTheMapAndTheSixRecruitsEndTheStage) {
    tutorial2& lesson = load();
    readFirstBox();
    takeSword();
    ASSERT_TRUE(UI::tap(object("Canvas/Bottom/Third/ToStr")));
    t.step();
    admin().PlayerB->GetComponent<Stats>()->heal = 1e9f;  // the camp's guards find him behind the tavern
    // Behind the tavern by the camp, at its sides, and from the map's far corners; the six on the last visit.
    const Vector3 spots[] = {{-12, 0, 40}, {12, 0, 40}, {25, 0, 26}, {-25, 0, 26}, {-50, 0, -50}, {50, 0, 50}};
    for (const Vector3& spot : spots) {
        SCOPED_TRACE(spot.x);
        SCOPED_TRACE(spot.z);
        ASSERT_NO_FATAL_FAILURE(zd::testing::walkTo(t, spot, 40));
        ASSERT_TRUE(UI::tap(object("Tavern")));
        t.step();
        ASSERT_TRUE(UI::tap(object("Canvas/Tavern/Enter")));
        ASSERT_TRUE(t.runUntil([] { return AdministratorRansak::In; }, 40))
            << "the hero never got in; he stands at " << admin().PlayerB->transform()->position().x << ", "
            << admin().PlayerB->transform()->position().z;
        t.run(0.3);
        ASSERT_TRUE(shown("Canvas/Recruit/Row0/Add"));
        if (&spot == &spots[5]) break;
        // Out, and along the way out behind the tavern, clear of its door: a hero who brushes a door goes in.
        ASSERT_TRUE(UI::tap(object("Canvas/Recruit/Ready")));
        const Vector3 out = object("Tavern/Out").transform()->position();
        ASSERT_TRUE(t.runUntil([&] { return Vector3::Distance(admin().PlayerB->transform()->position(), out) < 1; }, 10));
    }
    recruit(6);
    EXPECT_EQ(Warriors::army, 6);
    EXPECT_FALSE(lesson.tuto3);
    EXPECT_TRUE(lesson.tuto4);
}

TEST_F(ThirdTutorial, TheStartEmptiesTheTroopsAndCountsOnePlaceMore) {
    // The fixture's save already has no troops; two are put in so that the lesson's own emptying
    // can be seen.
    PlayerData::SetString("AkorlansWarriors", "2,0,0,0,0,0,0");
    tutorial2& lesson = load();
    EXPECT_EQ(PlayerData::GetString("AkorlansWarriors"), "0,0,0,0,0,0,0");
    EXPECT_FLOAT_EQ(Variables::reward, 600);
    EXPECT_FLOAT_EQ(lesson.expPerRansak, 160);
    EXPECT_EQ(lesson.textLevel.get(), object("Canvas/Win/Experience/UiLevel").GetComponent<Text>());
    // The camp's captain and the lesson's own: the raid's win never starts.
    EXPECT_EQ(AdministratorRansak::places, 2);
    EXPECT_TRUE(admin().lesson);
    EXPECT_TRUE(AdministratorRansak::strCamera);
    EXPECT_FALSE(shown("Canvas/Lesson"));
}

TEST_F(ThirdTutorial, TheFirstBoxShowsTheMissionAndTheSwordSceneEndsOnTheSecond) {
    tutorial2& lesson = load();
    EXPECT_FALSE(shown("Canvas/Dialogue2"));
    t.run(1.1);
    EXPECT_TRUE(shown("Canvas/Dialogue2/Skip")) << "the first box opens by itself after 1 s";
    readFirstBox();
    EXPECT_TRUE(shown("Canvas/Lesson"));
    EXPECT_EQ(text("Canvas/Lesson/Text"), "Take the sword from the rock");
    EXPECT_FALSE(lesson.part1->activeSelf());
    EXPECT_FALSE(lesson.buttonSkip1->activeSelf());
    EXPECT_TRUE(lesson.buttonSkip2->activeSelf());
    EXPECT_FALSE(shown("Canvas/Dialogue2"));
    EXPECT_FALSE(AdministratorRansak::strCamera) << "the lesson goes on in third person";

    GameObject& hero = *admin().PlayerB;
    // Taken before the sword scene moves the camera to point2, so that the height can be compared
    // once the scene has given the camera back.
    const Vector3 pivotAt = lesson.cameraPl->transform()->localPosition;
    hero.transform()->setPosition(object("SwordStone").transform()->position());
    t.step(2);
    EXPECT_TRUE(lesson.tuto2);
    // Just past the scene's first 0.3 s wait, when the figure has replaced the hero and the
    // overlay is up.
    t.run(0.35);
    EXPECT_FALSE(lesson.player1Model->activeSelf());
    EXPECT_TRUE(lesson.player2->activeSelf());
    EXPECT_TRUE(lesson.black->activeSelf());
    EXPECT_FALSE(lesson.guiMain->activeSelf());
    EXPECT_FALSE(lesson.guiMission->activeSelf());
    EXPECT_FALSE(lesson.rock->activeSelf());
    EXPECT_FALSE(lesson.cameraColider->enabled());
    EXPECT_FALSE(AdministratorRansak::movePlayer);
    EXPECT_EQ(lesson.cameraPl->transform()->position(), lesson.point2->position());
    t.run(1.6);  // 1.95 s in: the figure raises the sword under the dark overlay
    EXPECT_TRUE(lesson.player2->GetComponent<Animator>()->GetBool("Raise"));
    // This makes 2.25 s, past the 2.1 s (0.3 + 0.5 + 1 + 0.3) at which the overlay goes and the
    // raise ends. Stage 3 is not open yet.
    t.run(0.3);
    EXPECT_FALSE(lesson.black->activeSelf());
    EXPECT_FALSE(lesson.player2->GetComponent<Animator>()->GetBool("Raise"));
    EXPECT_FALSE(lesson.tuto3);
    // At 3.85 s the whole 3.7 s is over, and what the scene hid or switched off must be back.
    t.run(1.6);
    EXPECT_TRUE(lesson.tuto3);
    EXPECT_TRUE(lesson.player1Model->activeSelf());
    EXPECT_FALSE(lesson.player2->activeSelf());
    EXPECT_TRUE(lesson.sword->activeSelf());
    EXPECT_FALSE(lesson.weapon1->activeSelf());
    EXPECT_TRUE(lesson.guiMain->activeSelf());
    EXPECT_TRUE(lesson.guiMission->activeSelf());
    EXPECT_TRUE(lesson.cameraColider->enabled());
    EXPECT_NEAR(lesson.cameraPl->transform()->localPosition.y, pivotAt.y, 1e-4);
    EXPECT_FALSE(lesson.part2->activeSelf());
    EXPECT_TRUE(shown("Canvas/Dialogue3"));

    // A second walk in starts nothing.
    hero.transform()->setPosition({0, 0, 0});
    // The two frames away from the stone make the return a new entry into the trigger and not a
    // continued stay.
    t.step(2);
    hero.transform()->setPosition(object("SwordStone").transform()->position());
    t.step(2);
    EXPECT_TRUE(lesson.player1Model->activeSelf());

    ASSERT_TRUE(UI::tap(object("Canvas/Dialogue3/Next")));
    t.step();
    ASSERT_TRUE(UI::tap(object("Canvas/Dialogue3/Ok")));
    t.run(0.3);
    EXPECT_EQ(text("Canvas/Lesson/Text"), "Enter the tavern and recruit six warriors");
    EXPECT_FALSE(lesson.buttonSkip2->activeSelf());
    EXPECT_TRUE(lesson.buttonSkip3->activeSelf());
    EXPECT_FALSE(shown("Canvas/Dialogue3"));
}

TEST_F(ThirdTutorial, FewerThanSixRecruitsKeepTheButtonsPulsingAndTheSixthEndsTheStageInside) {
    tutorial2& lesson = load();
    readFirstBox();
    takeSword();
    enterTavern();
    ASSERT_TRUE(shown("Canvas/Recruit/Row0/Add"));
    // Five is one short of the goal, so the stage must stay open and the buttons must go on
    // pulsing.
    recruit(5);
    EXPECT_EQ(Warriors::army, 5);
    EXPECT_TRUE(lesson.tuto3);
    // Both start values lie outside the range of the pulse, so the first sample replaces them. One
    // button is watched for its smallest size and the other for its largest.
    float least = 2, most = 0;
    // Twenty samples 0.1 s apart cover 2 s, so the extremes are caught without knowing where in
    // its pulse a button is.
    for (int i = 0; i < 20; ++i) {
        t.run(0.1);
        least = std::min(least, scale(lesson.buttonAdd));
        most = std::max(most, scale(lesson.buttonEnter));
    }
    EXPECT_LT(least, 0.85f);
    EXPECT_GT(most, 1.15f);

    // The sixth recruit closes stage 3 at once; stage 4 then waits for the hero to leave.
    recruit(1);
    EXPECT_FALSE(lesson.tuto3);
    EXPECT_TRUE(lesson.tuto4);
    EXPECT_TRUE(AdministratorRansak::In) << "still inside the tavern";
    t.run(1.7);  // past any pulse under way
    EXPECT_FLOAT_EQ(scale(lesson.buttonAdd), 1);
    EXPECT_FLOAT_EQ(scale(lesson.buttonEnter), 1);
    EXPECT_NE(scale(lesson.buttonReady), 1) << "the ready button pulses while the way out is awaited";

    ASSERT_TRUE(UI::tap(object("Canvas/Recruit/Ready")));
    t.step(2);
    EXPECT_FALSE(lesson.tuto4);
    EXPECT_EQ(text("Canvas/Lesson/Text"), "Take the enemy camp");
    EXPECT_FALSE(lesson.part3->activeSelf());
    // The looks at 0.9 s and 1.1 s enclose the 1 s between leaving the tavern and the last box.
    t.run(0.9);
    EXPECT_FALSE(lesson.tuto5);
    EXPECT_FALSE(shown("Canvas/Dialogue4"));
    t.run(0.2);
    EXPECT_TRUE(lesson.tuto5);
    EXPECT_TRUE(shown("Canvas/Dialogue4"));
    t.run(1.7);
    EXPECT_FLOAT_EQ(scale(lesson.buttonReady), 1);
}

TEST_F(ThirdTutorial, AWinFromANewGameSavesTheCitysFirstTroopAndLoadsTheCityAtTimeScale1) {
    tutorial2& lesson = load();
    readFirstBox();
    takeSword();
    recruitAndLeave();
    // The win is taken at half speed, so saving and showing the panel are seen not to need the
    // normal time scale.
    Time::timeScale = 0.5f;
    AdministratorRansak::admin->placeTaken();
    t.step();
    EXPECT_EQ(PlayerData::GetInt("game"), 3);
    EXPECT_EQ(PlayerData::GetInt("playerLevel"), 2);
    EXPECT_EQ(PlayerData::GetString("AkorlansWarriors"), "6,0,0,0,0,0,0");
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("exp"), 60);
    EXPECT_FLOAT_EQ(lesson.exp, 60);
    EXPECT_FALSE(lesson.guiMission->activeSelf());
    EXPECT_FALSE(AdministratorRansak::admin->guiMain->activeSelf());
    EXPECT_TRUE(AdministratorRansak::admin->guiWin->activeSelf());
    // The save already holds level 2, but the panel still shows the old level until its gauge is
    // full.
    EXPECT_EQ(lesson.textLevel->text, "1");
    // Neither the map's step nor the city's gold, chests or burning list belong to the lesson.
    EXPECT_FLOAT_EQ(PlayerData::GetFloat("Agold"), 0);
    EXPECT_EQ(PlayerData::GetString("chest1").value_or("?"), "");
    EXPECT_EQ(PlayerData::GetString("Aburning").value_or("?"), "");
    Time::timeScale = 1;
    // The gauge fills to full in (1 - 60/160) x 4 s after the 1.2 s wait, then the level changes.
    t.run(1.2 + 2.6);
    // The gauge has 0.625 of its length left, which takes 2.5 s; with the 1.2 s wait the level
    // changes at 3.7 s, and this look comes at 3.8 s.
    EXPECT_EQ(lesson.textLevel->text, "2");
    t.run(2.3);  // 6.1 s: the fill's 4 s and the 1 s after the flame are not over
    EXPECT_EQ(requested(), "");
    EXPECT_TRUE(AdministratorRansak::admin->guiWin->activeSelf());
    // Slowed again just before the load, so the check for 1 at the end can pass only if the win
    // sets the scale back itself.
    Time::timeScale = 0.5f;
    // Both panels are held by reference before the city is requested, so the checks after it need
    // not go through the static admin.
    const Ref<GameObject> panel = AdministratorRansak::admin->guiWin, loading = AdministratorRansak::admin->guiLoad;
    // The waits of 1.2, 4 and 1 s end at 6.2 s, which is 0.1 s from here, so the request has to
    // come within this short limit.
    ASSERT_TRUE(t.runUntil([] { return requested() != ""; }, 0.4));
    EXPECT_EQ(requested(), "CityA");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(ThirdTutorial, AFallAtAnyStageReloadsTheLessonAfter1sWithNothingSaved) {
    enum class Stage { first, sword, recruits, place };
    for (Stage stage : {Stage::first, Stage::sword, Stage::recruits, Stage::place}) {
        SCOPED_TRACE(int(stage));
        // Each round starts with clean statics and no recorded load; otherwise the previous
        // round's "tutorial2" would answer for this one.
        zd::testing::resetGameStatics();
        LoadingPanel::lastLoad = nullptr;
        tutorial2& lesson = load();
        if (stage != Stage::first) readFirstBox();
        if (stage == Stage::sword) {
            admin().PlayerB->transform()->setPosition(object("SwordStone").transform()->position());
            t.step(2);
            // About 1 s into the 3.7 s sword scene, so the fall comes while the figure stands in
            // for the hero.
            t.run(1);
        }
        if (stage == Stage::recruits || stage == Stage::place) takeSword();
        if (stage == Stage::place) {
            enterTavern();
            recruit(6);
            ASSERT_TRUE(UI::tap(object("Canvas/Recruit/Ready")));
            t.run(1.3);
        }
        Stats& hero = *lesson.playerStats;
        hero.heal = 0;
        // Zero heal alone is enough for the lesson to see the fall. The call adds the raid's own
        // defeat, which must not load a city on top of the reload.
        admin().heroFell(hero);
        t.step();
        EXPECT_TRUE(lesson.lostB);
        // 0.9 s and then 1.1 s enclose the 1 s delay of the reload.
        t.run(0.9);
        EXPECT_EQ(requested(), "");
        t.run(0.2);
        EXPECT_EQ(requested(), "tutorial2");
        EXPECT_FALSE(admin().guiLoad->activeSelf()) << "the reload shows no loading panel";
        nothingSaved();
        t.run(3);  // the new lesson is up: the old one's defeat loaded no city
        EXPECT_EQ(requested(), "tutorial2");
    }
}

TEST_F(ThirdTutorial, APlaceBeforeTheLastStageDoesNotWin) {
    tutorial2& lesson = load();
    // The place is taken before the first box even opens, and the stages are then played up to the
    // sixth recruit, still short of the last one.
    AdministratorRansak::admin->placeTaken();
    t.step();
    readFirstBox();
    takeSword();
    enterTavern();
    recruit(6);
    t.step();
    nothingSaved();
    EXPECT_FALSE(AdministratorRansak::admin->guiWin->activeSelf());
    EXPECT_FALSE(AdministratorRansak::admin->winStarted);
    EXPECT_FALSE(lesson.tuto5);
}

TEST_F(ThirdTutorial, OnceWonAFallIsIgnoredAndTheCityStillFollows) {
    tutorial2& lesson = load();
    readFirstBox();
    takeSword();
    recruitAndLeave();
    AdministratorRansak::admin->placeTaken();
    // This frame lets the lesson record the win before the fall. Whichever it sees first decides
    // the end.
    t.step();
    Stats& hero = *lesson.playerStats;
    hero.heal = 0;
    admin().heroFell(hero);
    t.run(3.5);  // past the reload's 1 s and the defeat's 3 s
    EXPECT_FALSE(lesson.lostB);
    // An empty request here rules out both the lesson's reload and a city loaded early by the
    // defeat.
    EXPECT_EQ(requested(), "");
    // The win needs about 6.2 s from the place, of which 3.5 s have passed, so 5 s more is ample.
    ASSERT_TRUE(t.runUntil([] { return requested() != ""; }, 5));
    EXPECT_EQ(requested(), "CityA");
    EXPECT_EQ(PlayerData::GetInt("game"), 3);
}

TEST_F(ThirdTutorial, AFallOnceFallenWinsNothingLater) {
    tutorial2& lesson = load();
    readFirstBox();
    takeSword();
    recruitAndLeave();
    Stats& hero = *lesson.playerStats;
    hero.heal = 0;
    // The order of the win test turned round: this frame lets the lesson see the fall before the
    // place is taken, so nothing may be saved.
    t.step();
    AdministratorRansak::admin->placeTaken();  // the camp falls in the second before the reload
    t.step();
    nothingSaved();
    t.run(1.1);
    EXPECT_EQ(requested(), "tutorial2");
}

}  // namespace
