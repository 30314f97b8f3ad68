// A fireball's blast: for 0.1 s after it opens, every unit of either side inside it takes one hit.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class Collider;
}

class FireBallEx : public zd::Behaviour {
public:
    float damage = 0;
    zd::Ref<zd::Transform> origin;
    std::vector<std::string> powers;
    std::vector<zd::Ref<zd::Collider>> targets;  // already hit
    zd::Ref<zd::Collider> explCollider;

    void Awake() override;
    void startEx();
    void OnTriggerEnter(zd::Collider& other) override;

private:
    zd::Routine close();
};
