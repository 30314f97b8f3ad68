// A town's tower.
#include "raid/Tower.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/Town.h"

// Ties an arrow tower to the Town on its own object, whose `defeated` flag ends its loops.
ZD_REGISTER(Tower) {
    ZD_BASE(ArrowTower);
}

void Tower::Start() {
    town = gameObject()->GetComponent<Town>();
    ArrowTower::Start();
}

bool Tower::finished() const {
    return town && town->defeated;
}
