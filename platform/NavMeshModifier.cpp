// The bake's modifier: its registration for content and the look-up along an object's parents.
#include "platform/NavMeshModifier.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(NavMeshModifier) { ZD_FIELD(noMargin); }

bool NavMeshModifier::cutExactly(const GameObject& go) {
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (const auto* m = t->gameObject()->GetComponent<NavMeshModifier>(); m && m->enabled() && m->noMargin)
            return true;
    return false;
}

}  // namespace zd
