// A dungeon fighter's floating bar: turns to face the dungeon's viewing point every frame.
#pragma once

#include "platform/Component.h"

class barLifeD : public zd::Behaviour {
public:
    void Update() override;
};
