// The water's delayed start.
#include "dungeon/Water.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Waits one second, then switches on the `water` object if one is set.
ZD_REGISTER(Water) {
    ZD_FIELD(water);
}

Routine Water::active() {
    co_await wait(1);
    if (water) water->SetActive(true);
}
