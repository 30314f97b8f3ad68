// A navigation obstacle's entry into and exit from the navigation world.
#include "platform/NavMeshObstacle.h"

#include "platform/Navigation.h"
#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(NavMeshObstacle) { ZD_FIELD(carving); }

void NavMeshObstacle::OnEnable() {
    if (Navigation* n = Navigation::instance()) n->add(*this);
}

void NavMeshObstacle::OnDisable() {
    if (Navigation* n = Navigation::instance()) n->remove(*this);
}

}  // namespace zd
