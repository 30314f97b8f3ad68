// The talk with a city dweller: the camera on the dweller, the options panel with the service the dweller
// runs, the speech, the way into that service's panel and the way back to the walk.
#include <array>

#include "city/AdministratorCity.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TypeInfo.h"

using namespace zd;

namespace {

// What each dweller offers: its service button once the service is open, and what it says before and after.
struct Dweller {
    const char* name;
    Ref<GameObject> AdministratorCity::*button;
    int (*open)(const AdministratorCity&);  // the service is open above 0
    const char* speech;                     // once open
    const char* speechLocked;               // before
};

int always(const AdministratorCity&) {
    return 1;
}

const std::array<Dweller, 6> kDwellers = {{
    {"mage", &AdministratorCity::btDungeon, [](const AdministratorCity& a) { return a.dungeon; }, "mageA2", "mageA1"},
    {"innkeeper", &AdministratorCity::btTavern, always, "innkeeperA", "innkeeperA"},
    {"trainer", &AdministratorCity::btArena, [](const AdministratorCity& a) { return a.arena; }, "trainerA2",
     "trainerA1"},
    {"smith", &AdministratorCity::btSmithy, [](const AdministratorCity&) { return AdministratorCity::smithy; },
     "smithA2", "smithA1"},
    {"captain", &AdministratorCity::btPort, always, "captainA", "captainA"},
    {"bMarket", &AdministratorCity::btBMarket, always, "bMarket", "bMarket"},
}};

const Dweller* dweller(const std::string& name) {
    for (const Dweller& d : kDwellers)
        if (name == d.name) return &d;
    return nullptr;
}

}  // namespace

void AdministratorCity::talk() {
    clickSound();
    for (const Dweller& d : kDwellers) need(this->*d.button, "service button").SetActive(false);
    talking = true;
    need(btTalk, "talk button").SetActive(false);
    need(playerModel, "hero model").SetActive(false);
    need(playerRoot, "hero root").SetActive(false);
    cameraToPoint(need(positionTalk, "talk point"));
    hideMainUI();
    GameObject& options = need(guiOptionsTalk, "talk options panel");
    Tween::cancel(&options);
    options.SetActive(true);
    makeSound(voice, 2);
    if (const Dweller* d = dweller(npc); d && d->open(*this) > 0) (this->*d->button)->SetActive(true);
    Tween::scale(&options, Vector3(1, 1, 0), 0.2f);
}

void AdministratorCity::optionSpeack() {
    StartCoroutine(optionSpeackE());
}

Routine AdministratorCity::optionSpeackE() {
    clickSound();
    Ref<GameObject> options = &need(guiOptionsTalk, "talk options panel");
    Tween::scale(options.get(), Vector3::zero(), 0.2f);
    co_await wait(0.2);
    if (options) options->SetActive(false);
    if (const Dweller* d = dweller(npc))
        localizedSetText("Npc", d->open(*this) > 0 ? d->speech : d->speechLocked, "", "", textTalk);
    openPanel(need(guiTalk, "speech panel"));
}

void AdministratorCity::enablePlayer() {
    need(playerModel, "hero model").SetActive(true);
    need(playerRoot, "hero root").SetActive(true);
    cameraToRest();
    Tween::scale(&need(guiOptionsTalk, "talk options panel"), Vector3::zero(), 0.2f);
}

// The service's panel opens once the options are gone; the talk stays marked, so closing it offers the talk
// again.
void AdministratorCity::optionService(PanelOpener open) {
    StartCoroutine(optionServiceE(open));
}

Routine AdministratorCity::optionServiceE(PanelOpener open) {
    enablePlayer();
    Ref<GameObject> options = guiOptionsTalk;
    co_await wait(0.2);
    if (options) options->SetActive(false);
    (this->*open)();
}

void AdministratorCity::optionDungeon() {
    optionService(&AdministratorCity::showCanvTemple);
}
void AdministratorCity::optionTavern() {
    optionService(&AdministratorCity::showCanvTavern);
}
void AdministratorCity::optionArena() {
    optionService(&AdministratorCity::showCanvArena);
}
void AdministratorCity::optionSmithy() {
    optionService(&AdministratorCity::showCanvSmithy);
}
void AdministratorCity::optionPort() {
    optionService(&AdministratorCity::showCanvPort);
}
void AdministratorCity::optionBMarket() {
    optionService(&AdministratorCity::showCanvBalckMarket);
}

void AdministratorCity::endTalk() {
    need(btTalk, "talk button").SetActive(true);
    need(playerModel, "hero model").SetActive(true);
    need(playerRoot, "hero root").SetActive(true);
    cameraToRest();
    showMainUI();
}

void AdministratorCity::hideCanvOptionsTalk() {
    endTalk();
    hide(guiOptionsTalk);
}

void AdministratorCity::hideCanvTalk() {
    endTalk();
    need(textTalk, "speech text").text = "";
    hide(guiTalk);
}
