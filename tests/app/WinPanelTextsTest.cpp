// Every win panel of the shipped scenes (the raid maps', the duel's, the tutorials', the dungeons') writes its
// numbers where the player reads them as numbers: the text the panel takes for each stat, as the scene
// starts, is a value (no locale binding, no words), each stat keeps a label beside it, and no second value
// under the stat is left showing what nobody writes.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameStatics.h"
#include "NewGameSave.h"
#include "SceneContent.h"
#include "combat/WinPanel.h"
#include "core/MenuAdmin.h"
#include "core/PlayerData.h"
#include "dungeon/AdministratorDungeon.h"
#include "platform/GameObject.h"
#include "platform/LocalizedText.h"
#include "platform/Text.h"
#include "raid/AdministratorRansak.h"
#include "raid/DuelArmy.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

const char* const kStats[] = {"level", "life", "energy", "attack", "defence"};

// A text the locale fills or one written in words: what a player reads as a stat's name.
bool isLabel(const Text& text) {
    return text.gameObject()->GetComponent<LocalizedText>() || zd::testing::readsAsWords(text.text);
}

// "reward: ..." when a value the panel writes is missing or is a label.
void checkValue(const std::string& what, const Text* value, std::vector<std::string>& out) {
    if (!value)
        out.push_back(what + ": no value text");
    else if (isLabel(*value))
        out.push_back(what + ": the value is written over the label '" + value->gameObject()->name + "'");
}

// "level: ..." for every stat of the panel whose texts a player would misread.
std::vector<std::string> misreadStats(WinPanel panel) {
    panel.takeTexts();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < panel.stats.size(); ++i) {
        const std::string stat = kStats[i];
        if (!panel.stats[i]) {
            out.push_back(stat + ": no stat object");
            continue;
        }
        const Text* value = panel.texts[i].get();
        checkValue(stat, value, out);
        int labels = 0;
        for (const Text* text : panel.stats[i]->GetComponentsInChildren<Text>(true)) {
            if (text == value) continue;
            if (isLabel(*text))
                ++labels;
            else
                out.push_back(stat + ": '" + text->gameObject()->name + "' shows '" + text->text +
                              "', which the panel never writes");
        }
        if (labels == 0) out.push_back(stat + ": no label");
    }
    return out;
}

class WinPanelTexts : public EngineTest {
protected:
    WinPanelTexts() { zd::testing::resetGameStatics(); }
    ~WinPanelTexts() override { zd::testing::resetGameStatics(); }

    void load(const std::string& scene) { zd::testing::loadOnNewGame(t, scene); }

    // What a player would misread on the win panels of the loaded scene: the raids' and the dungeons' (a
    // controller with no win panel, the duel's, leaves the win to the duel's own) and the duel's reward.
    // `panels` counts them.
    template <class Controller>
    void weigh(Controller& c, std::vector<std::string>& out) {
        if (!c.guiWin) return;
        ++found;
        for (const std::string& m : misreadStats(WinPanel::of(c))) out.push_back(m);
        checkValue("reward", c.textReward.get(), out);
    }
    std::vector<std::string> misread() {
        std::vector<std::string> out;
        found = 0;
        for (const auto& go : t.engine().objects()) {
            if (auto* raid = go->GetComponent<AdministratorRansak>()) weigh(*raid, out);
            if (auto* dungeon = go->GetComponent<AdministratorDungeon>()) weigh(*dungeon, out);
            if (auto* duel = go->GetComponent<DuelArmy>()) {
                ++found;
                checkValue("duel reward", duel->textReward.get(), out);
            }
        }
        return out;
    }
    int found = 0;

    template <class Controller>
    Controller& controller() {
        for (const auto& go : t.engine().objects())
            if (auto* c = go->GetComponent<Controller>()) return *c;
        throw std::logic_error("no controller");
    }
};

TEST_F(WinPanelTexts, EveryShippedWinPanelWritesItsNumbersBesideItsLabels) {
    int scenesWithPanels = 0;
    for (const std::string& scene : zd::testing::contentNames("scenes")) {
        SCOPED_TRACE(scene);
        load(scene);
        EXPECT_THAT(misread(), ::testing::IsEmpty());
        if (found > 0) ++scenesWithPanels;
    }
    EXPECT_GE(scenesWithPanels, 11);  // six raid maps, the duel, two tutorials, two dungeons
}

TEST_F(WinPanelTexts, AStatWhoseOwnTextIsItsLabelIsMisread) {
    load("dungeon1");
    AdministratorDungeon& admin = controller<AdministratorDungeon>();
    admin.UiLevel = admin.UiLevel->transform()->GetChild(0)->gameObject();  // the label "Level" as the stat
    EXPECT_THAT(misread(),
                ::testing::ElementsAre("level: the value is written over the label 'Label'", "level: no label"));
}

TEST_F(WinPanelTexts, AStatWhoseFirstTextIsAWordTheLocaleDoesNotFillIsMisread) {
    load("Amap0");
    AdministratorRansak& admin = controller<AdministratorRansak>();
    admin.UiAttack->GetComponent<Text>()->text = "Attack";  // the label written where the value stands
    EXPECT_THAT(misread(), ::testing::ElementsAre("attack: the value is written over the label 'UiAttack'"));
}

TEST_F(WinPanelTexts, ASecondValueNobodyWritesIsMisread) {
    load("dungeon1");
    AdministratorDungeon& admin = controller<AdministratorDungeon>();
    GameObject* stale = t.create("Stale", admin.UiHeal->transform());
    stale->AddComponent<Text>()->text = "0";
    EXPECT_THAT(misread(), ::testing::ElementsAre("life: 'Stale' shows '0', which the panel never writes"));
}

TEST_F(WinPanelTexts, ADuelRewardWrittenOverItsPrizeLabelIsMisread) {
    load("Duel");
    DuelArmy& duel = controller<DuelArmy>();
    for (Text* text : duel.guiDuel->GetComponentsInChildren<Text>(true))
        if (text->gameObject()->name == "Prize") duel.textReward = text;
    EXPECT_THAT(misread(), ::testing::ElementsAre("duel reward: the value is written over the label 'Prize'"));
}

}  // namespace
