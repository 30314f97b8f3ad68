// The stuck arrow's removal.
#include "combat/ArrowHit.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Enabling this component schedules its whole object for destruction.
ZD_REGISTER(ArrowHit) {}

void ArrowHit::OnEnable() {
    Destroy(gameObject(), 4);
}
