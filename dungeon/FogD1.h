// A fog trigger behind the hero: as he passes, its fog surface turns opaque black and the part of the level
// left behind is switched off.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace zd {
class GameObject;
}

// The colour of a fog surface's material: black, opaque at 255 and clear at 0.
void setFog(const zd::Ref<zd::GameObject>& fog, int alpha);

class FogD1 : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> level;
    zd::Ref<zd::GameObject> fog;

    void OnTriggerEnter(zd::Collider& other) override;
};
