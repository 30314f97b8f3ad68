// A level's water: it comes on a second after its object is switched on, each time.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class GameObject;
}

class Water : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> water;

    void OnEnable() override { StartCoroutine(active()); }
    zd::Routine active();
};
