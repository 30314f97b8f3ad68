// A camera's pose and projection taken once, so the visibility pass tests many renderers against it.
#pragma once

#include "platform/Math.h"

namespace zd {

class Camera;

struct CameraView {
    explicit CameraView(const Camera& c);
    bool sees(Vector3 center, float radius) const;

    Vector3 position;
    Quaternion rotation, inverse;
    bool orthographic;
    float nearPlane, farPlane;
    float width, height;   // pixels
    float halfX = 1, halfY = 1;   // half extents at distance 1 (perspective) or in world units (orthographic)
};

}  // namespace zd
