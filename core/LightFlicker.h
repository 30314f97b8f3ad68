// A light whose range swings between 9.5 and 10, like a flame.
#pragma once

#include "platform/Render.h"

class LightFlicker : public zd::Behaviour {
public:
    zd::Ref<zd::Light> lc;
    bool changeRange = true;
    bool isRangeUp = false;

    void Start() override;
    void Update() override;

private:
    zd::Routine LightUp();
    zd::Routine LightDown();
};
