// A spot of a raid map dressed with one of three buildings, drawn when the map starts, at a drawn yaw.
#pragma once

#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Component.h"

class PlaceB : public zd::Behaviour {
public:
    std::vector<zd::AssetReference> bildings;
    bool done = false;

    void Start() override;
};
