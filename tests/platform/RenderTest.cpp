// Render state: materials and sprites from content, a renderer's own material copy, lights and sprite
// renderers set by content, the scene's sky and fog across scene changes, and the run-wide settings.
#include <string>

#include "EngineTest.h"
#include "platform/Camera.h"
#include "platform/Render.h"

using namespace zd;
using zd::testing::EngineTest;
using zd::testing::TempDir;
using ::testing::HasSubstr;

namespace {

// Writes one content folder on first use and gives every RenderState test an engine opened on it.
// A test then loads a scene or asks for an asset by name, and reads the result back from
// components or from the static members of RenderSettings, QualitySettings and Screen. Those
// statics are shared by the whole process, so constructing a RenderWorld has to put them back to
// their defaults. Good and bad entries sit side by side in the same asset files, so a bad one must
// fail only when it is asked for.
const TempDir& content() {
    static TempDir d;
    // A static's initializer runs on the first call only, so the files are written once. It must
    // stay below d, which the lambda writes into.
    [[maybe_unused]] static bool once = [] {
        // Night and Day give no colour and so show the default. Wrong has a channel above 255 and
        // Extra has a key the loader doesn't know.
        d.write("assets/Material.json", R"j({"Fog": {"color": [10, 20, 30, 128]}, "Night": {}, "Day": {},
                                             "Wrong": {"color": [300, 0, 0]}, "Extra": {"shader": "x"}})j");
        d.write("assets/Sprite.json", R"j({"Bar": {"size": [64, 8]}, "Dot": {}, "Flat": {"size": [1]}})j");
        d.write("scenes/Night.json", R"j({"objects": [
            {"name": "Lighting", "components": [{"type": "SceneRenderSettings", "skybox": "Night", "fog": true,
                                                 "fogColor": [74, 78, 88], "reflectionIntensity": 0.8}]},
            {"name": "Lamp", "components": [{"type": "Light", "range": 12, "intensity": 0.5, "color": [255, 200, 0]}]},
            {"name": "Fog", "components": [{"type": "MeshRenderer", "material": "Fog", "boundsRadius": 30}]},
            {"name": "LifeBar", "scale": [0.2, 0.02, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "Bar", "color": [255, 0, 42], "enabled": false}]}]})j");
        d.write("scenes/Plain.json", R"j({"objects": [{"name": "Ground"}]})j");
        return true;
    }();
    return d;
}

class RenderState : public EngineTest {
protected:
    RenderState() : EngineTest(options()) {}
    // Static because the base constructor needs the options before this object is built.
    static TestOptions options() { return content().options(); }
    template <class T>
    T* asset(const std::string& name) {
        return t.engine().assets().get<T>(name);
    }
};

TEST_F(RenderState, ContentSetsLightsRenderersAndTheScenesSkyAndFog) {
    t.engine().loadScene("Night");
    // Pointers are compared, so the scene and a lookup by name must share one Material object.
    EXPECT_EQ(RenderSettings::skybox.get(), asset<Material>("Night"));
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogColor, Color::bytes(74, 78, 88));
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity, 0.8f);

    auto* lamp = t.engine().find("Lamp")->GetComponent<Light>();
    EXPECT_FLOAT_EQ(lamp->range, 12);
    EXPECT_FLOAT_EQ(lamp->intensity, 0.5f);
    EXPECT_EQ(lamp->color, Color::bytes(255, 200, 0));

    auto* bar = t.engine().find("LifeBar")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(bar->sprite.get(), asset<Sprite>("Bar"));
    EXPECT_EQ(bar->sprite->size, (Vector2{64, 8}));
    EXPECT_EQ(bar->color, Color::bytes(255, 0, 42));
    EXPECT_FALSE(bar->enabled());
    // Asking for Renderer has to find the MeshRenderer through its base class.
    EXPECT_EQ(t.engine().find("Fog")->GetComponent<Renderer>()->sharedMaterial.get(), asset<Material>("Fog"));

    // The next scene starts from the default sky and fog.
    t.engine().loadScene("Plain");
    EXPECT_EQ(RenderSettings::skybox.get(), nullptr);
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity, 1);
}

TEST_F(RenderState, AColourSetOnARenderersMaterialChangesThatRendererOnly) {
    t.engine().loadScene("Night");
    Renderer* fog = t.engine().find("Fog")->GetComponent<Renderer>();
    auto* other = t.add<MeshRenderer>("Other");
    // Both renderers now point at one asset, so a write that leaked into it would show on Other.
    other->sharedMaterial = asset<Material>("Fog");
    EXPECT_EQ(fog->material()->color, Color::bytes(10, 20, 30, 128));
    fog->material()->color = Color::bytes(0, 0, 0, 255);
    // A second call must return the same copy as the first, or the colour just written would be
    // lost.
    EXPECT_EQ(fog->material()->color, Color::bytes(0, 0, 0, 255));
    EXPECT_EQ(fog->material()->name, "Fog (Instance)");
    EXPECT_EQ(asset<Material>("Fog")->color, Color::bytes(10, 20, 30, 128));
    EXPECT_EQ(other->material()->color, Color::bytes(10, 20, 30, 128));
    EXPECT_EQ(t.add<SpriteRenderer>("Bare")->material()->color, Color{});   // no material: white
}

TEST_F(RenderState, SettingsTheGameWritesReadBackAndANewRunStartsFromTheDefaults) {
    RenderSettings::skybox = asset<Material>("Day");
    RenderSettings::fogColor = Color::bytes(211, 211, 164);
    // Zero is a real setting here and must not be read back as the default of 1.
    RenderSettings::reflectionIntensity = 0;
    QualitySettings::resolutionScalingFixedDPIFactor = 0.8f;
    Screen::width = 640;
    EXPECT_EQ(RenderSettings::skybox.get(), asset<Material>("Day"));
    EXPECT_EQ(RenderSettings::fogColor, Color::bytes(211, 211, 164));
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity, 0);

    RenderWorld nextRun;   // what every new engine installs
    EXPECT_EQ(RenderSettings::skybox.get(), nullptr);
    EXPECT_EQ(RenderSettings::fogColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(QualitySettings::resolutionScalingFixedDPIFactor, 1);
    EXPECT_EQ(Screen::width, 1920);
}

TEST_F(RenderState, BadMaterialAndSpriteEntriesAreRefusedWithTheirFileAndPlace) {
    struct Case {
        // Picks the template argument below, which can't be chosen by a run-time value.
        bool sprite;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {false, "Wrong", "assets/Material.json: /Wrong/color: colour channels go from 0 to 255"},
        {false, "Extra", "assets/Material.json: /Extra: unknown key 'shader'"},
        {true, "Flat", "assets/Sprite.json: /Flat/size: expected [width, height]"},
        {true, "None", "assets/Sprite.json: no entry 'None'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            if (c.sprite)
                asset<Sprite>(c.name);
            else
                asset<Material>(c.name);
            // Reached only when nothing was thrown. The failure isn't fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // The refusals above leave the files usable: Dot without a size gives (0, 0), and Night
    // without a colour gives the default Color.
    EXPECT_EQ(asset<Sprite>("Dot")->size, (Vector2{0, 0}));
    EXPECT_EQ(asset<Material>("Night")->color, Color{});
}

}  // namespace
