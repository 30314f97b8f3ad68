// The gems mission's ore.
#include "raid/oreGems.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Presence.h"

using namespace zd;

// A hero's entry during mission 2 starts two routines side by side, the controller's gems panel
// and the ore's own disappearance.
ZD_REGISTER(oreGems) {}

void oreGems::OnTriggerEnter(Collider& other) {
    AdministratorRansak* admin = AdministratorRansak::admin;
    // The payment clears the mission, so the ore pays once.
    if (!admin || AdministratorRansak::mission != 2 || !isHero(other)) return;
    StartCoroutine(admin->showCanvAddGems(0.2f));
    StartCoroutine(hide());
}

Routine oreGems::hide() {
    Tween::scale(gameObject(), Vector3::zero(), 0.4f);
    // Waits out the 0.4 s shrinking before the ore is moved away; the object then lives 4 s more.
    co_await wait(0.4);
    transform()->setPosition({0, -10, 0});
    Destroy(gameObject(), 4);
}
