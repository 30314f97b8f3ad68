// A fog trigger ahead of the hero: as he enters, two parts of the level come on behind two fog surfaces, which
// fade from opaque black to clear in 255 steps.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class GameObject;
}

class FogD2 : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> level1, level2;
    zd::Ref<zd::GameObject> fog1, fog2;

    void OnTriggerEnter(zd::Collider& other) override;
    // Each entry starts its own fade; fades already running go on writing their own alpha.
    zd::Routine show();
};
