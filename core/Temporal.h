// An object that removes itself a while after its scene starts.
#pragma once

#include "platform/Component.h"

class Temporal : public zd::Behaviour {
public:
    float time = 0;  // seconds

    void Start() override;
};
