// The ghost's body removal.
#include "dungeon/ghost.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Schedules the destruction of `mesh` and `root`, each only if set, when `StatsD::warnDeath` calls
// `die`.
ZD_REGISTER(ghost) {
    ZD_FIELD(mesh);
    ZD_FIELD(root);
    ZD_METHOD(die);
}

void ghost::die() {
    if (mesh) Destroy(mesh.get(), 0.5);
    if (root) Destroy(root.get(), 0.5);
}
