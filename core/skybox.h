// Gives a scene one of four skies at random, with the fog colour that suits it.
#pragma once

#include "platform/Render.h"

class skybox : public zd::Behaviour {
public:
    zd::Ref<zd::Material> skybox1, skybox2, skybox3, skybox4;

    void Start() override;
};
