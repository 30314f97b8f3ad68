// The first tutorial's flow: the start in the plain parts, the per-frame check for a fall or the place, and
// the two ends.
#include "raid/tutorial0.h"

#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/ransak/Controller.h"

using namespace zd;

ZD_REGISTER(tutorial0) {
    ZD_FIELD(player);
    ZD_FIELD(playerControl);
    ZD_FIELD(menu);
    ZD_FIELD(menuB);
#define ZD_TUTORIAL0_PART(name) ZD_FIELD(name);
    ZD_TUTORIAL0_HIDDEN(ZD_TUTORIAL0_PART)
    ZD_TUTORIAL0_SHOWN(ZD_TUTORIAL0_PART)
#undef ZD_TUTORIAL0_PART
    ZD_FIELD(battleCry);
}

namespace {

AdministratorRansak& admin() {
    return *AdministratorRansak::admin;
}

// The loading panel on a random picture, then the load, without the click or the time scale.
void leaveFor(Component& host, Routine load) {
    AdministratorRansak& a = admin();
    LoadingPanel::show(ransak::need(a.guiLoad, "loading panel"), a.imgsLoad);
    host.StartCoroutine(std::move(load));
}

}  // namespace

void tutorial0::Start() {
    change = false;
    admin().addPlaces();
    admin().lesson = true;
    StartCoroutine(StartE());
}

Routine tutorial0::StartE() {
#define ZD_TUTORIAL0_PART(name) name->SetActive(false);
    ZD_TUTORIAL0_HIDDEN(ZD_TUTORIAL0_PART)
#undef ZD_TUTORIAL0_PART
#define ZD_TUTORIAL0_PART(name) name->SetActive(true);
    ZD_TUTORIAL0_SHOWN(ZD_TUTORIAL0_PART)
#undef ZD_TUTORIAL0_PART
    co_await wait(0.2);
    menu->SetActive(true);
    menuB->SetActive(true);
    playerControl->setEnabled(true);
    AdministratorRansak::strCamera = false;
    player->move3D = true;
    player->state = Stats::State::Void;
}

void tutorial0::Update() {
    if (change) return;
    if (player->heal <= 0) {
        change = true;
        Reload();
        return;  // a fall and the place in one frame: the fall ends the lesson
    }
    if (AdministratorRansak::placesB == 1) {
        change = true;
        StartCoroutine(Next());
    }
}

void tutorial0::Reload() {
    leaveFor(*this, loadLevel("tutorial0"));
}

void tutorial0::saveLesson() {
    PlayerData::SetInt("game", 1);
    PlayerData::SetString("AkorlansWarriors", "0,0,0,0,0,0,0");
    PlayerData::SetInt("AarmySize", 6);
}

Routine tutorial0::Next() {
    saveLesson();
    admin().makeSound(battleCry, 2);
    co_await wait(4);
    leaveFor(*this, loadLevel("tutorial1"));
}

Routine tutorial0::loadLevel(std::string levelString) {
    return LoadingPanel::loadLevel(std::move(levelString), admin().textLoading);
}
