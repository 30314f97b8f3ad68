// Tells the navigation bake how an object's solid colliders stand in the mesh. Walls keep the walkable area an
// agent's radius away; an object whose modifier asks for no margin is cut out of the mesh as it stands, so
// walkers come right up to it (a box that marks an entrance, which a walker must touch). It holds for the
// object's children too.
#pragma once

#include "platform/Component.h"

namespace zd {

class GameObject;

class NavMeshModifier : public Behaviour {
public:
    bool noMargin = false;

    // Whether an enabled modifier on the object or one of its parents cuts its colliders out without a margin.
    static bool cutExactly(const GameObject& go);
};

}  // namespace zd
