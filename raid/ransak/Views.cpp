// The strategic and third-person views, and entering and leaving a castle or tavern.
#include "combat/MainAI.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/Rigidbody.h"
#include "raid/AdministratorRansak.h"
#include "raid/Castel.h"
#include "raid/Door.h"
#include "raid/MainArmy.h"
#include "raid/Tavern.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;
using ransak::show;

// Moves the hero between two ways of being played, and in and out of buildings. In the strategic
// view his AI and navigation agent drive him under a top-down camera; in the third-person view his
// own controls and physics do. strategicCamera holds what the view button and entering share, and
// thirdPerson undoes it. enter hides the hero, sets In and keeps the door and exit point, which
// comeOut later uses to put him back on the map. strCamera and In record the current state, and
// the panels' code reads both.
Rigidbody* AdministratorRansak::heroBody() const { return need(PlayerB, "hero").GetComponent<Rigidbody>(); }

// thirdPerson sets the same three values back: gravity on, drag 5, rotation frozen. A property
// changed here needs its counterpart there.
void AdministratorRansak::strategicBody() {
    if (Rigidbody* body = heroBody()) {
        body->useGravity = false;
        body->drag = 60;
        body->constraints = RigidbodyConstraints::None;
    }
}

void AdministratorRansak::cameraOverHero(float dx) {
    const Vector3 hero = need(PlayerB, "hero").transform()->position();
    // The height is fixed whatever the hero's own: with him at x 100, z 50 and dx 22, the camera
    // stands at (78, 26, 64).
    need(CameraStr, "strategic camera").transform()->setPosition({hero.x - dx, 26, hero.z + 14});
}

// Reads strCamera, so it has to run after the flag changes; called earlier it would show the bars
// of the view being left.
void AdministratorRansak::changeMainUI() {
    for (const Ref<GameObject>& g : {guiStrT, guiStrB})
        if (g) g->SetActive(strCamera);
    for (const Ref<GameObject>& g : {gui3thT, gui3thB})
        if (g) g->SetActive(!strCamera);
}

// What the view button and entering a building share: the strategic camera on with the viewing point on it,
// the third-person one and the hero's ears off, the hero's body held for the top-down view, his controls off.
void AdministratorRansak::strategicCamera(bool handOverHeading) {
    if (ListenerPlayer) ListenerPlayer->setEnabled(false);
    need(CameraPlayer, "third-person camera").SetActive(false);
    need(CameraStr, "strategic camera").SetActive(true);
    if (eye) {
        eye->setPosition(CameraStr->transform()->position());
        eye->SetParent(CameraStr->transform());
    }
    // Only a change from the third-person view hands over: enter passes false when the strategic
    // view is already on.
    if (handOverHeading && playerControl) playerControl->changeCameraOff();
    strCamera = true;
    // The obstacle goes off before ModeStr switches the agent on, and thirdPerson keeps the
    // reverse order, so the hero's agent does not meet his own obstacle.
    if (playerObstacle) playerObstacle->setEnabled(false);
    strategicBody();
    if (playerControl) playerControl->setEnabled(false);
}

// The hero's post where he stands, so the AI holds the ground he was on.
void AdministratorRansak::postAtHero() {
    const Transform* hero = need(PlayerB, "hero").transform();
    if (playerStats && playerStats->number) {
        playerStats->number->setPosition(hero->position());
        playerStats->number->setRotation(hero->rotation());
    }
}

void AdministratorRansak::ModeStr() {
    clickSound();
    strategicCamera(true);
    changeMainUI();
    movePlayer = false;
    if (playerAgent) {
        playerAgent->setEnabled(true);
        playerAgent->isStopped = false;
    }
    if (playerAI) playerAI->setEnabled(true);
    postAtHero();
    if (playerStats) {
        playerStats->move3D = false;
        playerStats->state = Stats::State::Search;
    }
    if (playerAI) {
        playerAI->reloadAnimation();
        playerAI->searchEnemy();
    }
    cameraOverHero(22);
}

void AdministratorRansak::Mode3th() {
    // The hero is inactive while inside a building, so the view cannot change there and the tap
    // makes no sound.
    if (!need(PlayerB, "hero").activeSelf()) return;
    clickSound();
    thirdPerson();
}

// Kept apart from the button's click and test because the win camera calls it directly.
void AdministratorRansak::thirdPerson() {
    need(CameraStr, "strategic camera").SetActive(false);
    need(CameraPlayer, "third-person camera").SetActive(true);
    if (ListenerPlayer) ListenerPlayer->setEnabled(true);
    if (eye && cameraPlayerTaramsform) {
        eye->setPosition(cameraPlayerTaramsform->position());
        eye->SetParent(cameraPlayerTaramsform.get());
    }
    // Set before changeMainUI, which chooses the bars by it.
    strCamera = false;
    changeMainUI();
    if (playerAI) {
        playerAI->changeAnimation("Idle");
        playerAI->setEnabled(false);
    }
    if (playerAgent) {
        playerAgent->isStopped = true;
        playerAgent->setEnabled(false);
    }
    if (playerObstacle) playerObstacle->setEnabled(true);
    if (playerControl) {
        playerControl->setEnabled(true);
        playerControl->changeCameraOn();
    }
    if (playerStats) {
        playerStats->move3D = true;
        playerStats->state = Stats::State::Void;
    }
    removeBanner();
    if (Rigidbody* body = heroBody()) {
        body->useGravity = true;
        body->drag = 5;
        body->constraints = RigidbodyConstraints::FreezeRotation;
    }
}

void AdministratorRansak::removeBanner() {
    if (playerAI && playerAI->bannerOld) {
        Destroy(playerAI->bannerOld);
        // Clearing the reference makes a repeated call harmless; both changing the view and
        // entering a building come through here.
        playerAI->bannerOld = nullptr;
    }
}

void AdministratorRansak::buttonGps() {
    clickSound();
    cameraOverHero(20);
}

// ---- buildings ----

void AdministratorRansak::enter(Door* door, Transform* exitPoint) {
    GameObject& hero = need(PlayerB, "hero");
    // The HUD keeps its variant until the next changeMainUI.
    strategicCamera(!strCamera);
    cameraOverHero(20);
    postAtHero();
    if (playerStats) playerStats->healing(10000);
    if (playerAI) {
        playerAI->changeAnimation("Idle");
        playerAI->setEnabled(false);
    }
    if (playerAgent) {
        // The agent is already off when he enters from the third-person view, and a disabled
        // navigation agent cannot be told to stop.
        if (playerAgent->enabled()) playerAgent->isStopped = true;
        playerAgent->setEnabled(false);
    }
    if (playerStats) {
        playerStats->move3D = false;
        playerStats->state = Stats::State::Void;
    }
    removeBanner();
    hero.SetActive(false);
    exitObjetive = exitPoint;
    doorObjetive = door;
    In = true;
    if (mainArmy && door) mainArmy->enter(door->transform());
    clearEnemies();
    if (ButtonGps) ButtonGps->SetActive(false);
}

// Takes the hero off TeamB's list, then clears the target of the fighters still listed on either
// team. The lists themselves keep their other entries.
void AdministratorRansak::clearEnemies() {
    removeEnemy(need(PlayerB, "hero").transform(), "TeamB");
    for (TeamList* list : {&TeamA, &TeamB})
        for (const Ref<Transform>& f : *list)
            if (f)
                if (Stats* s = f->gameObject()->GetComponent<Stats>()) s->target = nullptr;
}

void AdministratorRansak::exit() {
    if (!In) return;
    // Put out by his castle's sortie, an attack column near the tavern or a tap on the map, the hero takes
    // the panels of the building he leaves with him: nothing they offer stands once he is out.
    const bool recruit = guiRecruit && guiRecruit->activeSelf();
    // The building's own In is tested because the open panel may belong to another castle, tapped
    // from inside this one; that panel stays.
    const bool castle = guiCastel && guiCastel->activeSelf() && clickedCastel && clickedCastel->In;
    const bool tavern = guiTavern && guiTavern->activeSelf() && clickedTavern && clickedTavern->In;
    comeOut();
    if (recruit) hideCanvRecruit();
    if (castle) hideCanvCastel();
    if (tavern) hideCanvTavern();
}

// Does not test In itself: its callers do. The strategic view stays on, and the HUD left unchanged
// by enter is brought in line with it first.
void AdministratorRansak::comeOut() {
    changeMainUI();
    GameObject& hero = need(PlayerB, "hero");
    hero.transform()->setPosition(hero.transform()->position() - Vector3{1, 0, 0});
    // He must be active again before his agent and AI are switched on and given orders.
    hero.SetActive(true);
    if (playerAgent) {
        playerAgent->setEnabled(true);
        playerAgent->isStopped = false;
    }
    if (playerAI) playerAI->setEnabled(true);
    if (playerStats) playerStats->state = Stats::State::Search;
    if (playerAI) {
        playerAI->reloadAnimation();
        playerAI->searchEnemy();
    }
    cameraOverHero(20);
    if (exitObjetive) {
        // Given after searchEnemy, so the walk to the exit point is his last order. Without an
        // exit point he stays one unit along x from where he went in.
        if (playerAI) playerAI->moveToPoint(exitObjetive->position());
        if (ArmyZidadoz) {
            ArmyZidadoz->setPosition(exitObjetive->position());
            ArmyZidadoz->setRotation(exitObjetive->rotation());
        }
    }
    In = false;
    if (doorObjetive) {
        doorObjetive->exit();
        // The army's exit runs as a coroutine and needs the door's place, so without a door it is
        // not started.
        if (mainArmy) StartCoroutine(mainArmy->Exit(Ref<Transform>(doorObjetive->transform())));
    }
}
