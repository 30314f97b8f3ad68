// The city's two views, a dweller's talk offer, and the panels that the city's world opens: a territory that
// cannot be attacked, the attack on one that can, and the arena.
#include <string>

#include "city/AdministratorCity.h"
#include "city/npc.h"
#include "core/Variables.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Transform.h"

using namespace zd;

// ---- views ----

void AdministratorCity::ModeCity() {
    clickSound();
    if (ListenerPlayer) ListenerPlayer->setEnabled(false);
    // The hero camera goes off before the city camera comes on, and Mode3th keeps the same order
    // in reverse, so the two are not active together.
    need(CameraPlayer, "hero camera").SetActive(false);
    GameObject& top = need(CameraCity, "city camera");
    top.SetActive(true);
    // Must be set before changeMainUI, which picks the controls to show from this flag.
    strCamera = true;
    movePlayer = false;
    changeMainUI();
    top.transform()->setPosition(need(CameraPoint, "city camera point").position());
}

void AdministratorCity::Mode3th() {
    // Without an active hero there is nothing to follow, so the city view stays as it is.
    if (!Player || !Player->activeSelf()) return;
    clickSound();
    need(CameraCity, "city camera").SetActive(false);
    need(CameraPlayer, "hero camera").SetActive(true);
    if (ListenerPlayer) ListenerPlayer->setEnabled(true);
    strCamera = false;
    changeMainUI();
}

void AdministratorCity::changeMainUI() {
    need(gui3th, "third-person controls").SetActive(!strCamera);
    need(guiMainB, "bottom bar").SetActive(!strCamera);
    need(guiCity, "city-view controls").SetActive(strCamera);
}

// ---- talks ----

void AdministratorCity::enableTalk(GameObject* dweller) {
    GameObject& button = need(btTalk, "talk button");
    // The first dweller to make an offer keeps it: while the button is up or a talk is running,
    // another cannot replace the name, position and voice stored below. disableTalk frees the
    // button for the next one.
    if (button.activeSelf() || talking || !dweller) return;
    // The leading :: is needed because inside this class npc means the member that receives the
    // dweller's name.
    const ::npc* who = dweller->GetComponent<::npc>();
    if (!who) throw std::logic_error("the dweller '" + dweller->name + "' has no talk");
    button.SetActive(true);
    npc = who->name;
    positionTalk = who->position;
    voice = who->voice;
}

void AdministratorCity::disableTalk() {
    need(btTalk, "talk button").SetActive(false);
}

// ---- territories ----

void AdministratorCity::showCanvTerritory(bool burningTerritory, const std::string& name,
                                          const std::string& splendorText) {
    clickSound();
    need(textNameTerritory, "territory name text").text = name;
    // Holds the map camera still while the panel is open; hideCanvTerritory releases it.
    moveCamera = false;
    need(territoryDestroyed, "destroyed group").SetActive(burningTerritory);
    need(territoryRequirement, "requirement group").SetActive(!burningTerritory);
    if (!burningTerritory) need(textSplendorTerritory, "required splendour text").text = splendorText;
    openPanel(need(guiTerritory, "territory panel"));
}

void AdministratorCity::hideCanvTerritory() {
    moveCamera = true;
    hide(guiTerritory);
}

// Each opening starts again at the first difficulty, in the button colours as well as in
// Variables. rewardText is parsed as a number, so it has to arrive without a label or unit; the
// label is added for display alone.
void AdministratorCity::showCanvAttack(int number, const std::string& name, const std::string& rewardText) {
    need(textNameAttack, "attack name text").text = name;
    localizedSetText("City", "Reward", "", ": " + rewardText, textRewardAttack);
    localizedSetText("City", "Normal", "", "", textDifficultyAttack);
    rewardAux = std::stoi(rewardText);
    // The old button is whitened before the first one turns yellow; in the other order, reopening
    // with the first still selected would leave it white.
    if (attackDifficulty) attackDifficulty->color = Color{};  // white
    attackDifficulty = difficultyButton;
    need(attackDifficulty, "first difficulty button").color = kYellow;
    Variables::difficulty = 1;
    Variables::reward = float(rewardAux);
    levelAttack = number;
    // The map's difficulty step opens the higher difficulties.
    const int step = std::stoi(difficulties.at(std::size_t(number)));
    // Step 1 leaves just the first difficulty, step 2 adds the second and step 3 the third as
    // well.
    need(btDifficulty2, "second difficulty button").SetActive(step > 1);
    need(btDifficulty3, "third difficulty button").SetActive(step > 2);
    moveCamera = false;
    openPanel(need(guiAttack, "attack panel"));
}

void AdministratorCity::hideCanvAttack() {
    moveCamera = true;
    hide(guiAttack);
}

// ---- arena and tavern ----

void AdministratorCity::showCanvArena() {
    clickSound();
    GameObject& panel = need(guiArena, "arena panel");
    // The training and duel pages are opened on this same panel, so one may still be active from
    // the last visit; the panel is set back to its options page before it opens.
    need(arenaOptions, "arena options page").SetActive(true);
    need(arenaTraining, "arena training page").SetActive(false);
    need(arenaDuel, "arena duel page").SetActive(false);
    openPanel(panel);
    hideMainUI();
}
