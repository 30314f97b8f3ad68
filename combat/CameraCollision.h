// Keeps the camera boom out of walls: the camera, a child of its pivot, comes in toward the pivot when
// something stands on the line between them and eases back out when the line clears.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class CameraCollision : public zd::Behaviour {
public:
    float minDistance = 0;
    float maxDistance = 2.8f;
    float smooth = 10;
    zd::Vector3 dollyDir;
    float distance = 0;

    void Awake() override;
    void Update() override;
};
