// The top-down cameras' touch arithmetic, shared by the strategic camera and the city's: one finger's movement
// pans the camera in its own axes and a bound it crosses puts it back on the bound at the viewing height;
// two fingers zoom its orthographic size within fixed limits.
#pragma once

#include "platform/Input.h"
#include "platform/Math.h"

namespace zd {
class Camera;
class Transform;
}  // namespace zd

namespace CameraPan {

constexpr float kHeight = 26;  // where a bound puts the camera back
constexpr float kZoomMin = 5, kZoomMax = 10;

struct Bounds {
    float xMax = 0, xMin = 0, zMax = 0, zMin = 0;
};

// Moves by a finger's movement (dx, dy) in pixels at `moveSpeed` world units a pixel, then holds the camera
// inside the bounds: z first, then x.
void pan(zd::Transform& camera, zd::Vector2 delta, float moveSpeed, const Bounds& bounds);
// Spreading the two fingers zooms in.
void pinch(zd::Camera& camera, const zd::Touch& a, const zd::Touch& b, float zoomSpeed);

}  // namespace CameraPan
