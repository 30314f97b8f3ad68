// An object with an agent that only reports it is there; it takes no orders.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Physics.h"

namespace zd {
class Camera;
class NavMeshAgent;
}  // namespace zd

class Move : public zd::Behaviour {
public:
    zd::Ref<zd::Camera> cam;
    zd::Ref<zd::NavMeshAgent> agent;
    zd::LayerMask movemetMask;
    zd::Vector3 destination;

    void Start() override;
};
