// A half-line in world space: where camera rays and physics casts start and the way they go.
#pragma once

#include "platform/Math.h"

namespace zd {

struct Ray {
    Vector3 origin;
    Vector3 direction;   // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace zd
