// Removes an arrow that has struck, 4 s after it sticks.
#pragma once

#include "platform/Component.h"

class ArrowHit : public zd::Behaviour {
public:
    void OnEnable() override;
};
