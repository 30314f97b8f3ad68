// The castle's construction steps: the offer and the page of the construction under way, starting a step,
// finishing it at once for gems, its end on the wall clock, and what each step raises.
#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/Building.h"
#include "city/Mission.h"
#include "city/Shop.h"
#include "core/PlayerData.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tween.h"

using namespace zd;

namespace {

const Color kBlue = Color::bytes(0, 0, 255);

enum Picture { kSmithy, kHouse, kArena, kTemple };

}  // namespace

// ---- the castle panel ----

// Whatever page the castle panel was closed on, it opens on the one asked for alone, with no companion's facts
// left from last time.
void AdministratorCity::hideCastlePages() {
    for (const Ref<GameObject>& page : {castelOptions, castelCompanions, castelBuildings, castelFull})
        if (page) page->SetActive(false);
    for (const Ref<GameObject>& picture : imgsBuildings)
        if (picture) picture->SetActive(false);
    for (const Ref<Text>& fact : {textHealComp, textEnergyComp, textAttackComp, textDefenseComp, textInfoComp})
        if (fact) fact->text = "";
}

void AdministratorCity::showCanvCastle() {
    hideCastlePages();
    clickSound();
    hideMainUI();
    need(castelOptions, "castle options page").SetActive(true);
    openPanel(need(guiCastel, "castle panel"));
}

void AdministratorCity::hideCanvCastel() {
    PlayerData::SetInt("companion1", companionsActive.empty() ? -1 : companionsActive[0]);
    PlayerData::SetInt("companion2", companionsActive.size() < 2 ? -1 : companionsActive[1]);
    PlayerData::SetFloat(key("gold"), gold);
    PlayerData::SetFloat(key("splendor"), splendor);
    if (buttonCompanionAux) buttonCompanionAux->color = Color();
    buttonCompanionAux = nullptr;
    showMainUI();
    hide(guiCastel);
}

// ---- the steps ----

const AdministratorCity::Step& AdministratorCity::stepOffered(int done) {
    static const Step smithyStep{kSmithy, "Common", "Smithy"};
    static const Step houseStep{kHouse, "City", "House"};
    static const Step arenaStep{kArena, "City", "Arena"};
    static const Step templeStep{kTemple, "City", "Temple"};
    if (done < 0 || done >= kSteps) throw std::out_of_range("no construction step after " + toText(done));
    switch (done) {
        case 0:
            return smithyStep;
        case 2:
            return arenaStep;
        case 4:
            return templeStep;
        default:
            return houseStep;
    }
}

float AdministratorCity::stepPrice(int done) const {
    switch (stepOffered(done).picture) {
        case kSmithy:
            return costBuildSmithy;
        case kArena:
            return costBuildArena;
        case kTemple:
            return costBuildTemple;
        default:
            return costBuildHouse;
    }
}

void AdministratorCity::build() {
    const int done = castel;
    castel += 1;
    PlayerData::SetInt(key("castel"), castel);
    if (done == 0) {
        PlayerData::SetInt(key("smithy"), 1);
        // Created before the board, the city leaves this look to its own start.
        if (Mission::mission) Mission::mission->calculate();
        smithy = 1;
    } else if (done == 2) {
        arena = 1;
        PlayerData::SetInt(key("arena"), arena);
    } else if (done == 4) {
        dungeon = 6;  // the temple opens with six dungeon levels
        PlayerData::SetInt(key("dungeon"), dungeon);
    } else if (done < kSteps) {  // a house
        armySize += 2;
        PlayerData::SetInt(key("armySize"), armySize);
    }
    building = false;
    PlayerData::SetBool(key("building"), false);
}

void AdministratorCity::activeBuildings() {
    for (const Ref<Building>& b : buildings)
        if (b) b->active();
}

// ---- the buildings page ----

void AdministratorCity::optionBuildings() {
    StartCoroutine(buttonBuildingsE(true));
}

void AdministratorCity::buttonBuildings() {
    StartCoroutine(buttonBuildingsE(false));
}

Routine AdministratorCity::buttonBuildingsE(bool fromOptions) {
    clickSound();
    GameObject& panel = need(guiCastel, "castle panel");
    Ref<GameObject> panelRef = &panel;
    if (fromOptions) {
        Tween::scale(&panel, Vector3::zero(), 0.2f);
        co_await wait(0.2);
        if (!panelRef) co_return;
    } else {
        Tween::cancel(&panel);
        hideCastlePages();
        panel.SetActive(true);
        hideMainUI();
    }
    need(castelOptions, "castle options page").SetActive(false);

    if (building || castel >= kSteps) {
        showFullPage();
        if (building) {
            startCountdown();
        } else {
            need(btFinish, "finish button").SetActive(false);
            localizedSetText("City", "Complete", "", "", textTimeBuild);
        }
    } else {
        const Step& step = stepOffered(castel);
        for (std::size_t i = 0; i < imgsBuildings.size(); ++i)
            if (imgsBuildings[i]) imgsBuildings[i]->SetActive(int(i) == step.picture);
        localizedSetText(step.table, step.name, "", "", textNameBuild);
        costBuild = stepPrice(castel);
        Text& cost = need(textCostBuild, "construction price text");
        cost.color = kGrey;
        localizedSetText("Common", "Cost:", "", " " + toText(costBuild), textCostBuild);
        need(textSplendorBuild, "construction splendour text").text = toText(costBuild / 100);
        need(textGoldBuild, "construction gold text").text = toText(int(gold));
        need(castelBuildings, "castle buildings page").SetActive(true);
    }
    Tween::scale(&panel, Vector3(1, 1, 0), 0.2f);
}

// The page of a construction under way (or of all twelve done): finish price and gems.
void AdministratorCity::showFullPage() {
    GameObject& full = need(castelFull, "castle full page");
    full.SetActive(true);
    need(btFinish, "finish button").SetActive(true);
    Text& price = need(textCostFinish, "finish price text");
    price.color = kGrey;
    need(textGemsBuild, "construction gems text").text = toText(Shop::gems);
    localizedSetText("Common", "Cost:", "", castel == 0 ? " 0" : " " + toText(kFinishGems), textCostFinish);
}

void AdministratorCity::startCountdown() {
    timer = true;
    updateTime(textTimeBuild, TimeBuild, "endTimeBuild");
}

// ---- starting, finishing and ending a step ----

void AdministratorCity::buttonBuild() {
    StartCoroutine(buttonBuildE());
}

Routine AdministratorCity::buttonBuildE() {
    clickSound();
    // A second tap while the page swaps must not start (and charge) the step again.
    if (building || castel >= kSteps) co_return;
    if (costBuild > gold) {
        need(textCostBuild, "construction price text").color = kRed;
        co_return;
    }
    coinsSound();
    gold -= costBuild;
    splendor += costBuild / 100;
    // Saved with the construction's keys: an app ended now must not keep both the step and the gold.
    PlayerData::SetFloat(key("gold"), gold);
    PlayerData::SetFloat(key("splendor"), splendor);
    // The reminders' texts are the game's own, in every language.
    if (castel > 0) {
        LocalNotification n;
        n.title = "Zidadoz";
        n.text = "You have a new building.";
        n.delaySeconds = kNotifyHours * 3600;
        n.color = kBlue;
        n.smallIcon = "icon_message";
        Notifications::schedule(n);
    }
    building = true;
    hoursBuild = 0;
    PlayerData::SetBool(key("building"), true);
    TimeBuild = DateTime::now().AddHours(kBuildHours);
    writeTimeText("TimeBuild", TimeBuild);
    // On the full page's info text, though the page shows only after the swap.
    startCountdown();

    Ref<GameObject> panel = &need(guiCastel, "castle panel");
    Routine turn = turnPage(panel, &AdministratorCity::castelBuildings, "castle buildings page");
    co_await turn;
    if (!panel) co_return;
    showFullPage();
    Tween::scale(panel.get(), Vector3(1, 1, 0), 0.2f);
}

void AdministratorCity::finishBuild() {
    // Only a construction under way can be finished, once: a second tap during the close finds it done.
    if (!building) return;
    if (castel > 0 && Shop::gems < kFinishGems) {
        need(textCostFinish, "finish price text").color = kRed;
        return;
    }
    timer = false;
    hideCanvCastel();
    // Every scheduled notification goes, the mission reminders with them.
    Notifications::cancelAll();
    if (castel > 0) Shop::addGems(-kFinishGems);
    build();
    activeBuildings();
    StartCoroutine(closeFullPage());
}

void AdministratorCity::endTimeBuild() {
    if (!building) return;
    hideCanvCastel();
    Notifications::cancelAll();
    build();
    activeBuildings();
    StartCoroutine(closeFullPage());
}

Routine AdministratorCity::closeFullPage() {
    Ref<GameObject> full = castelFull;
    co_await wait(0.2);
    if (full) full->SetActive(false);
}
