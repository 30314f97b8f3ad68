// The agent holder's start-up.
#include "combat/Move.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Stores the agent of its own object at start and logs a line; only movemetMask is registered as a
// field.
ZD_REGISTER(Move) {
    ZD_FIELD(movemetMask);
}

void Move::Start() {
    agent = gameObject()->GetComponent<NavMeshAgent>();
    Debug::Log("Move1");
}
