// The self-removing object.
#include "core/Temporal.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Start hands the whole object, not just this component, to a delayed Destroy.
ZD_REGISTER(Temporal) {
    ZD_FIELD(time);
}

void Temporal::Start() {
    Destroy(gameObject(), time);
}
