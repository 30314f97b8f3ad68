// The second tutorial's guide and its two skip buttons.
#include "city/tutorial1.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "city/dialoguesC.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Turns the guide towards the hero each frame until the hero enters the trigger, then moves the
// scene on through the two skip buttons. `talk` links the two halves: the trigger sets it and the
// turning stops. ok1 advances the talk and shows the second button; ok2 saves the progress, swaps
// the city's bars for the loading panel and starts the load.
ZD_REGISTER(tutorial1) {
    ZD_FIELD(dialog);
    ZD_FIELD(Npc);
    ZD_FIELD(dialogueC1);
    ZD_FIELD(skip1);
    ZD_FIELD(skip2);
    ZD_METHOD(ok1);
    ZD_METHOD(ok2);
}

namespace {

template <class T>
T& need(const Ref<T>& ref, const char* what) {
    if (!ref) throw std::logic_error(std::string("the second tutorial has no ") + what);
    return *ref;
}

AdministratorCity& admin() {
    return need(AdministratorCity::admin, "city controller");
}

}  // namespace

void tutorial1::Start() {
    animator_ = need(Npc, "guide").GetComponent<Animator>();
}

void tutorial1::Update() {
    if (talk || !AdministratorCity::Player || !Npc) return;
    // Turned about the upright only: the guide stays on his feet whatever the ground between them.
    Transform& guide = *Npc->transform();
    const Vector3 hero = AdministratorCity::Player->transform()->position();
    const Vector3 at = guide.position();
    // With the hero right above or below the guide there is no horizontal direction to look in, so
    // he keeps the turn he has.
    if (Vector3{hero.x - at.x, 0, hero.z - at.z}.magnitude() < 1e-4f) return;
    guide.LookAt(Vector3{hero.x, at.y, hero.z});
}

void tutorial1::OnTriggerEnter(Collider& other) {
    const GameObject* hero = AdministratorCity::Player;
    // Only the hero's own transform counts; another body entering the trigger leaves the guide
    // turning.
    if (!hero || other.transform() != hero->transform()) return;
    if (animator_) animator_->SetBool("Idle", true);
    talk = true;
}

void tutorial1::ok1() {
    need(dialogueC1, "first dialogue").ok();
    need(skip1, "first skip button").SetActive(false);
    need(skip2, "second skip button").SetActive(true);
}

void tutorial1::saveStep() { PlayerData::SetInt("game", 2); }

void tutorial1::ok2() {
    AdministratorCity& a = admin();
    a.clickSound();
    need(dialog, "dialogue panel").SetActive(false);
    // Saved before the load, so a run that ends during it starts again at the third tutorial.
    saveStep();
    need(a.guiMain, "top bar").SetActive(false);
    need(a.guiMainB, "bottom bar").SetActive(false);
    LoadingPanel::show(need(a.guiLoad, "loading panel"), a.imgsLoad);
    StartCoroutine(loadLevel("tutorial2"));
}

Routine tutorial1::loadLevel(std::string levelString) {
    // Not a coroutine itself: admin() runs at the call, so a missing controller throws before the
    // routine starts.
    return LoadingPanel::loadLevel(std::move(levelString), admin().textLoading);
}
