// The blood effect of a hit.
#include "combat/Blood.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(Blood) {
    ZD_FIELD(enemy);
}

void Blood::Start() {
    if (enemy) transform()->LookAt(*enemy);
    Destroy(gameObject(), 2);
}
