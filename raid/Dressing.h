// How a raid map turns a spot's pose and a drawn yaw into the rotation of what it places there.
#pragma once

#include "platform/Math.h"
#include "platform/Transform.h"

// Euler angles of a building or mission object: the spot's quaternion x, the drawn yaw, the quaternion y.
inline zd::Quaternion dressingRotation(const zd::Transform& spot, int yaw) {
    const zd::Quaternion q = spot.rotation();
    return zd::Quaternion::Euler(q.x, float(yaw), q.y);
}
