// The order banner's removal.
#include "combat/Banner.h"

#include "combat/Battle.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Polls the hero's distance from Start on and removes the banner once he is near; without a battle
// or a hero the polling just goes on.
ZD_REGISTER(Banner) {
    ZD_METHOD(check);
}

void Banner::Start() {
    invokeRepeating(&Banner::check, 0, kPeriod);
}

void Banner::check() {
    const Battle* battle = Battle::current();
    GameObject* hero = battle ? battle->hero() : nullptr;
    if (!hero || Vector3::Distance(hero->transform()->position(), transform()->position()) > kNear) return;
    // Polling ends first, so the removal is scheduled once.
    cancelInvoke(&Banner::check);
    Destroy(gameObject(), kLinger);
}
