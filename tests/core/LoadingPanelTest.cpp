// The loading panel every scene change shows: its percentage, and the text written from the frame the load
// starts to the frame the next scene takes over.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/LoadingPanel.h"
#include "platform/TypeRegistry.h"
#include "platform/UI.h"

using namespace zd;
using zd::testing::EngineTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(LoadingPanelPercent, TheProgressOfTheReadingAsAWholePercentage) {
    const std::pair<float, const char*> progress[] = {
        {0, "0%"}, {0.3f, "33%"}, {0.45f, "50%"}, {0.6f, "67%"}, {0.5625f, "62%"}, {0.9f, "100%"},
        {0.95f, "100%"}, {1, "100%"}, {-0.2f, "0%"}};
    for (auto [p, text] : progress) EXPECT_EQ(LoadingPanel::percentText(LoadingPanel::percent(p)), text) << p;

    // A half goes to the even neighbour.
    const std::pair<float, const char*> halves[] = {
        {62.5f, "62%"}, {63.5f, "64%"}, {0.5f, "0%"}, {99.5f, "100%"}, {62.4f, "62%"}, {62.6f, "63%"}};
    for (auto [value, text] : halves) EXPECT_EQ(LoadingPanel::percentText(value), text) << value;
}

// Starts the load; hosts the sequence as a launching controller would.
class LoadingLauncher : public Behaviour {};
ZD_REGISTER(LoadingLauncher) {}

class LoadingPanelLoad : public EngineTest {};

TEST_F(LoadingPanelLoad, TheTextFollowsTheLoadEveryFrameUntilTheNextSceneTakesOver) {
    Application::targetFrameRate = 60;
    t.engine().sceneLoadFrames = 3;
    // The text stays through the change, so the last thing written can be read after it.
    GameObject* panel = t.create("Percent");
    Text* text = panel->AddComponent<Text>();
    DontDestroyOnLoad(panel);
    LoadingLauncher* launcher = t.add<LoadingLauncher>("Launcher");
    t.step();

    std::vector<std::string> seen;
    launcher->StartCoroutine(LoadingPanel::loadLevel("Menu", text));
    seen.push_back(text->text);
    ASSERT_NE(LoadingPanel::lastLoad, nullptr);
    EXPECT_EQ(LoadingPanel::lastLoad->scene, "Menu");
    while (!LoadingPanel::lastLoad->isDone && seen.size() < 20) {
        t.step();
        seen.push_back(text->text);
    }
    EXPECT_THAT(seen, ElementsAre("0%", "0%", "33%", "67%", "100%"));
    EXPECT_EQ(t.engine().sceneName(), "Menu");
    EXPECT_EQ(GameObject::Find("Launcher"), nullptr);
    text->text = "kept";
    t.step(3);
    EXPECT_EQ(text->text, "kept");   // the sequence went with its scene
    EXPECT_THAT(t.faults(), IsEmpty());
}

}  // namespace
