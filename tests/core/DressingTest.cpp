// The scene dressing: random skies, one-time spawners, self-removal, the flickering light, the drifting clouds
// and the mood switcher.
#include <algorithm>
#include <set>

#include "EngineTest.h"
#include "core/CloudController.h"
#include "core/LightFlicker.h"
#include "core/PromotionManager.h"
#include "core/Temporal.h"
#include "core/skybox.h"
#include "core/spawnerObj.h"
#include "platform/Render.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;

namespace {

// Fills the folder once. The lambda that writes the files initialises a static, so it runs on the
// first call, and later calls hand back the same folder.
const TempDir& content() {
    static TempDir d;
    [[maybe_unused]] static bool once = [] {
        d.write("assets/Material.json", R"j({"Sky1": {}, "Sky2": {}, "Sky3": {}, "Sky4": {}})j");
        d.write("templates/Rock.json", R"j({"object": {"name": "Rock", "components": [{"type": "MeshRenderer"}]}})j");
        d.write("templates/Bush.json", R"j({"object": {"name": "Bush", "components": [{"type": "MeshRenderer"}]}})j");
        // Two tests load this scene and depend on its numbers: the sky names must match those in
        // Material.json, and the smoke lives for 1.5 s.
        d.write("scenes/Dressed.json", R"j({"objects": [{"name": "Sky", "components": [{"type": "skybox",
            "skybox1": "Sky1", "skybox2": "Sky2", "skybox3": "Sky3", "skybox4": "Sky4"}]},
            {"name": "Smoke", "components": [{"type": "Temporal", "time": 1.5}]}]})j");
        return true;
    }();
    return d;
}

TestOptions options() {
    TestOptions o;
    o.contentPath = content().path();
    return o;
}

class Dressing : public EngineTest {
protected:
    // Frame rate and render settings are static, so values from an earlier test would still be
    // there. At 60 frames a second the tests can turn a count of steps into seconds.
    Dressing() : EngineTest(options()) {
        Application::targetFrameRate = 60;
        RenderSettings::reset();
    }
    Material* sky(const char* name) { return t.engine().assets().get<Material>(name); }
};

TEST_F(Dressing, TheSkyComesWithItsFog) {
    const std::pair<const char*, Color> looks[] = {{"Sky1", Color::bytes(74, 78, 88)},
                                                   {"Sky2", Color::bytes(211, 211, 164)},
                                                   {"Sky3", Color::bytes(216, 218, 208)},
                                                   {"Sky4", Color::bytes(171, 203, 205)}};
    std::set<std::string> seen;
    // The sky is drawn anew at each load. If the four are equally likely, the chance that 40 loads
    // miss one of them is about 4 * 0.75^40, or 1 in 25,000.
    for (int i = 0; i < 40; ++i) {
        t.engine().loadScene("Dressed");
        t.step();
        const auto look = std::find_if(std::begin(looks), std::end(looks),
                                       [&](const auto& l) { return RenderSettings::skybox.get() == sky(l.first); });
        // An assertion that ends the test, because the next line reads through the iterator and
        // there is nothing to read at the end.
        ASSERT_NE(look, std::end(looks));
        EXPECT_EQ(RenderSettings::fogColor, look->second) << look->first;
        seen.insert(look->first);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Dressing, ATemporalObjectGoesAfterItsTime) {
    t.engine().loadScene("Dressed");
    // The two runs stand on either side of the 1.5 s lifetime: still there at 1.4 s, gone by 1.6
    // s.
    t.run(1.4);
    EXPECT_NE(t.engine().find("Smoke"), nullptr);
    t.run(0.2);
    EXPECT_EQ(t.engine().find("Smoke"), nullptr);
}

// Spawners made switched off, so their templates are in place before their first enabling.
template <class S>
std::vector<S*> spawners(TestEngine& t, int count, Quaternion rotation, bool withTemplates = true) {
    std::vector<S*> all;
    for (int i = 0; i < count; ++i) {
        GameObject* go = t.create("Spawner");
        go->SetActive(false);
        // The rotation is set before the first enabling, so a spawner that turns itself starts
        // from it and one that does not must still have it afterwards.
        go->transform()->setRotation(rotation);
        S* s = go->AddComponent<S>();
        if (withTemplates)
            s->objects = {t.engine().assets().get<Template>("Rock"), t.engine().assets().get<Template>("Bush")};
        all.push_back(s);
    }
    return all;
}

TEST_F(Dressing, ASpawnerDecoratesAtMostOnceAndTwoTimesInThree) {
    // This turns about the vertical axis only, so a spawner that keeps it is still upright and
    // passes the same check as the turning ones.
    const Quaternion tilted = Quaternion::Euler(0, 40, 0);
    auto turning = spawners<spawnerObj>(t, 300, tilted);
    auto still = spawners<spawnerObjSt>(t, 300, tilted);
    // Both kinds go through one list of base pointers. The dynamic_cast further down tells them
    // apart again, since only spawnerObj is expected to change its heading.
    std::vector<spawnerObj*> all(turning.begin(), turning.end());
    all.insert(all.end(), still.begin(), still.end());
    for (spawnerObj* s : all) s->gameObject()->SetActive(true);

    int spawned = 0;
    std::set<int> headings;
    std::set<std::string> kinds;
    for (spawnerObj* s : all) {
        Transform* tr = s->transform();
        // The flag must be set even when the draw gave no child, as it is what marks the one
        // chance as used.
        ASSERT_TRUE(s->done);
        ASSERT_LE(tr->childCount(), 1);
        spawned += tr->childCount();
        const bool turns = dynamic_cast<spawnerObjSt*>(s) == nullptr;
        if (tr->childCount() == 1) {
            Transform* child = tr->GetChild(0);
            kinds.insert(child->gameObject()->name);
            EXPECT_LT(Vector3::Distance(child->position(), tr->position()), 1e-4f);
            // The child is compared with the spawner's rotation after any turn, so parent and
            // child must share the new heading.
            EXPECT_LT(Quaternion::Angle(child->rotation(), tr->rotation()), 0.1f);
            const Vector3 e = tr->eulerAngles();
            if (turns)
                headings.insert(int(std::lround(e.y)) % 360);
            else
                EXPECT_LT(Quaternion::Angle(tr->rotation(), tilted), 0.1f);
            // Angles wrap at 360, so a tiny negative lean reads as nearly a full circle: 359.95
            // counts as 0.05 here.
            EXPECT_LT(std::min(e.x, 360 - e.x) + std::min(e.z, 360 - e.z), 0.1f);  // still upright
        }
    }
    // Two in three of 600 is 400, with a standard deviation of about 11.5. The bounds of 348 and
    // 450 lie more than four deviations away, so chance alone hardly ever fails them.
    EXPECT_GT(spawned, 600 * 0.58);
    EXPECT_LT(spawned, 600 * 0.75);
    // About 200 of the 300 turning spawners get a child, so more than 50 different whole degrees
    // shows that the heading really varies.
    EXPECT_GT(headings.size(), 50u);
    EXPECT_EQ(kinds.size(), 2u);

    // Switched off and on again, none spawns a second time, whatever its first draw gave.
    for (spawnerObj* s : all) s->gameObject()->SetActive(false);
    for (spawnerObj* s : all) s->gameObject()->SetActive(true);
    int after = 0;
    for (spawnerObj* s : all) after += s->transform()->childCount();
    // The first children are still attached, so a second spawn anywhere would raise this sum above
    // the first one.
    EXPECT_EQ(after, spawned);
}

TEST_F(Dressing, ASpawnerWithoutTemplatesDecoratesNothing) {
    // The template list is left as the component made it. Enabling must cope with that and still
    // set the flag.
    auto empty = spawners<spawnerObj>(t, 20, Quaternion::identity(), false);
    for (spawnerObj* s : empty) s->gameObject()->SetActive(true);
    for (spawnerObj* s : empty) {
        EXPECT_TRUE(s->done);
        EXPECT_EQ(s->transform()->childCount(), 0);
    }
}

TEST_F(Dressing, TheFlickerFirstShrinksThenSwingsBetweenItsBounds) {
    GameObject* torch = t.create("Torch");
    Light* light = torch->AddComponent<Light>();
    light->range = 12;
    torch->AddComponent<LightFlicker>();
    // The range changes by 8 units a second, which is about 0.133 in one frame.
    const float step = 8.f / 60;

    float last = light->range;
    int frames = 0;
    // The cap of 100 frames ends the loop if the range never comes down. From 12 to 9.5 is 2.5
    // units, or 18.75 frames, and the check below allows two either way.
    for (; light->range > 9.5f && frames < 100; ++frames) {
        t.step();
        ASSERT_LE(light->range, last);
        last = light->range;
    }
    EXPECT_NEAR(frames, 2.5 / step, 2);

    int lows = 0, highs = 0;
    // The first phase ended at or below the lower bound, so the next turning point to count is a
    // high one.
    bool wasLow = true;
    for (int i = 0; i < 120; ++i) {  // two seconds
        t.step();
        // The range may pass a bound by one frame's change before it turns, so it can reach about
        // 9.37 below and 10.13 above.
        ASSERT_GE(light->range, 9.5f - step - 1e-3f);
        ASSERT_LE(light->range, 10 + step + 1e-3f);
        // The flag makes a swing count once, however many frames the range stays beyond the bound.
        if (!wasLow && light->range <= 9.5f) ++lows, wasLow = true;
        if (wasLow && light->range >= 10) ++highs, wasLow = false;
    }
    // A swing down and up takes 0.125 s of change plus a frame at each turn.
    EXPECT_GE(highs, 8);
    // Eight swings in two seconds leave 0.25 s for each, twice the 0.125 s that the change itself
    // needs.
    EXPECT_GE(lows, 8);
}

TEST_F(Dressing, CloudsDriftTheirDistanceAlongTheirOwnRightAndBack) {
    struct Case {
        float heading;
        Vector3 right;
    };
    const Case cases[] = {{0, {1, 0, 0}}, {90, Quaternion::Euler(0, 90, 0) * Vector3::right()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        GameObject* go = t.create("Clouds");
        go->transform()->setRotation(Quaternion::Euler(0, c.heading, 0));
        CloudController* clouds = go->AddComponent<CloudController>();
        clouds->speed = 3;
        clouds->distance = 6;
        float furthest = 0, nearest = 1;
        // Six units at 3 a second take 2 s one way, so a round trip lasts 4 s and 480 frames hold
        // two.
        for (int i = 0; i < 60 * 8; ++i) {  // two trips out and back
            t.step();
            const Vector3 p = go->transform()->position();
            const float along = Vector3::Dot(p, c.right);
            // What is left after taking away the part along the cloud's right must be nothing, so
            // the cloud drifts on no other axis.
            EXPECT_LT(Vector3::Distance(p, c.right * along), 1e-3f);
            furthest = std::max(furthest, along);
            nearest = std::min(nearest, along);
        }
        // One frame moves the cloud 0.05, so the tolerance covers a turn that comes a frame early
        // or late.
        EXPECT_NEAR(furthest, 6, 0.06f);
        EXPECT_NEAR(nearest, 0, 0.1f);
        Destroy(go);
        t.step();
    }
}

class Moods : public Dressing {
protected:
    // The manager is filled in while its object is off and then enabled, so its start-up code sees
    // the moods, the light and the current sky. The cloudy material stays unset, which a later
    // test needs.
    Moods() {
        GameObject* sun = t.create("Sun");
        light = sun->AddComponent<Light>();
        GameObject* go = t.create("Promotion");
        go->SetActive(false);
        pm = go->AddComponent<PromotionManager>();
        pm->keyLight = light;
        pm->sunnyMat = sky("Sky1");
        pm->sunsetMat = sky("Sky2");
        pm->sunsetIntensity = 0.6f;
        pm->sunsetFog = Color::bytes(200, 120, 80);
        pm->nightMat = sky("Sky3");
        pm->nightIntensity = 0.2f;
        pm->nightFog = Color::bytes(10, 10, 40);
        RenderSettings::skybox = sky("Sky2");
        // This fog belongs to no mood set here, so a test that finds it unchanged knows that
        // nobody wrote the fog.
        RenderSettings::fogColor = Color::bytes(1, 2, 3);
        light->intensity = 0.6f;
        go->SetActive(true);
        t.step();
    }
    Light* light = nullptr;
    PromotionManager* pm = nullptr;
};

TEST_F(Moods, TheMoodShownTakesItsFogAndAStrangeSkyIsLogged) {
    EXPECT_EQ(pm->currentfogColor, Color::bytes(200, 120, 80));
    EXPECT_THAT(t.log().lines, ::testing::Not(::testing::Contains("Sky box is empty!")));
    RenderSettings::skybox = sky("Sky4");  // a sky of none of the four moods
    GameObject* other = t.create("Other");
    // The material is set before the next step, so the new manager knows a sunny sky when its
    // first frame runs, but not the one shown.
    other->AddComponent<PromotionManager>()->sunnyMat = sky("Sky1");
    t.step();
    EXPECT_THAT(t.log().lines, ::testing::Contains("Sky box is empty!"));
}

TEST_F(Moods, TheLightEasesUnderTheNewFogBeforeTheSkyChanges) {
    // State 3 is the night. After one frame the fog is already the night's, the light is on its
    // way from 0.6 to 0.2, and the sunset sky is still up.
    pm->DayButton(3);
    t.step();
    EXPECT_LT(light->intensity, 0.6f);
    EXPECT_GT(light->intensity, 0.2f);
    EXPECT_EQ(RenderSettings::fogColor, Color::bytes(10, 10, 40));
    EXPECT_EQ(RenderSettings::skybox.get(), sky("Sky2"));
    EXPECT_EQ(pm->dayState, 3);
    // The state goes back to 0 when the change is complete, so it serves as the signal to wait
    // for. Three seconds is the limit.
    ASSERT_TRUE(t.runUntil([&] { return pm->dayState == 0; }, 3));
    EXPECT_EQ(RenderSettings::skybox.get(), sky("Sky3"));
    EXPECT_NEAR(light->intensity, 0.2f, 0.01f);
    EXPECT_EQ(pm->currentfogColor, Color::bytes(10, 10, 40));
}

TEST_F(Moods, AShownMoodAMissingSkyOrAStrangeStateChangeNothing) {
    struct Case {
        int state;
        const char* logged;
    };
    // State 2 is the sunset already shown and is passed over silently; 4 has no material; 7 and -1
    // name no mood.
    const Case cases[] = {{2, nullptr}, {4, "cloudyMat missing"}, {7, "unknown state"}, {-1, "unknown state"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The log is emptied for each case, or a line from the case before could satisfy this one
        // or spoil the check for silence.
        t.log().lines.clear();
        pm->DayButton(c.state);
        // Half a second gives an unwanted easing of the light time to show.
        t.step(30);
        // The refused number stays in dayState; it does not fall back to 0 as it does after a
        // completed change.
        EXPECT_EQ(pm->dayState, c.state);
        EXPECT_EQ(RenderSettings::skybox.get(), sky("Sky2"));
        EXPECT_FLOAT_EQ(light->intensity, 0.6f);
        EXPECT_EQ(RenderSettings::fogColor, Color::bytes(1, 2, 3));
        if (c.logged)
            EXPECT_THAT(t.log().lines, ::testing::Contains(c.logged));
        else
            EXPECT_THAT(t.log().lines, ::testing::IsEmpty());
    }
}

}  // namespace
