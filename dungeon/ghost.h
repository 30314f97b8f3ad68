// A ghost creature's body: its visible mesh and skeleton root go half a second after its death.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace zd {
class GameObject;
}

class ghost : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> mesh;
    zd::Ref<zd::GameObject> root;

    void die();
};
