// A fighter's floating life bar: turns to face the viewing point every frame.
#pragma once

#include "platform/Component.h"

class BarLife : public zd::Behaviour {
public:
    void Update() override;
};
