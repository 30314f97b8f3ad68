// The strategic camera: one finger pans it inside its bounds, two fingers zoom it, and a touch that did not
// pan becomes the hero's move order (or, with the hero inside a building, brings him out).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

class MainAI;

class MoveCamera : public zd::Behaviour {
public:
    float xMax = 0, xMin = 0, zMax = 0, zMin = 0;
    zd::Ref<MainAI> mainAi;
    float moveSpeed = 0.04f;
    float orthoZoomSpeed = 0.006f;
    zd::Vector2 touchDeltaPosition;
    zd::Vector3 positionInt;  // where the camera stood when the touch began
    bool touched = false;

    void Start() override;
    void Update() override;

private:
    void pan();
    void pinch();
    void release();
};
