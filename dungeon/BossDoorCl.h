// The boss room's trigger: the hero passing it shuts the open door behind him, puts the wall back and
// switches the room's traps on.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace zd {
class GameObject;
class SphereCollider;
}  // namespace zd

class BossDoor;

class BossDoorCl : public zd::Behaviour {
public:
    zd::Ref<BossDoor> bossDoor;
    zd::Ref<zd::SphereCollider> entry;  // disabled when it acts
    zd::Ref<zd::GameObject> trap;

    void OnTriggerEnter(zd::Collider& other) override;
};
