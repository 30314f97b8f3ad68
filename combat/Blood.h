// The blood effect of a hit: faces the attacker and goes 2 s later.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class Blood : public zd::Behaviour {
public:
    zd::Ref<zd::Transform> enemy;  // the attacker

    void Start() override;
};
