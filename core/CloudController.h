// Clouds that drift `distance` along their own right axis and back, forever.
#pragma once

#include "platform/Component.h"

class CloudController : public zd::Behaviour {
public:
    float speed = 1;
    float distance = 10;
    bool changeDirection = true;
    bool isMovingRight = true;

    void Update() override;

private:
    zd::Routine MoveClouds();
};
