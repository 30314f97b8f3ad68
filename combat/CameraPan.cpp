// Panning inside bounds and pinch zoom of the top-down cameras.
#include "combat/CameraPan.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Transform.h"

using namespace zd;

namespace CameraPan {

// Turns finger movement into camera movement and zoom, keeping no state between calls. The shift
// mixes both finger axes: at `moveSpeed` 0.1, a drag of dx 10 and dy 0 gives 0.5 on the camera's x
// and 1 on its z. Bounds are applied afterwards, to the world position.
void pan(Transform& camera, Vector2 delta, float moveSpeed, const Bounds& bounds) {
    const float s = moveSpeed, dx = delta.x, dy = delta.y;
    camera.Translate({0.5f * s * dx - s * dy, 0, s * dx + 0.5f * s * dy});
    Vector3 p = camera.position();
    // Only a bound that is hit sets the height.
    const auto hold = [&p](float& axis, float low, float high) {
        if (axis > high)
            axis = high;
        else if (axis < low)
            axis = low;
        else
            return;
        p.y = kHeight;
    };
    hold(p.z, bounds.zMin, bounds.zMax);
    hold(p.x, bounds.xMin, bounds.xMax);
    camera.setPosition(p);
}

void pinch(Camera& camera, const Touch& a, const Touch& b, float zoomSpeed) {
    // Taking away each finger's last movement gives the earlier gap. From 100 to 120 pixels at
    // `zoomSpeed` 0.01, the size drops by 0.2, which zooms in.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    camera.orthographicSize = std::clamp(camera.orthographicSize + (before - now) * zoomSpeed, kZoomMin, kZoomMax);
}

}  // namespace CameraPan
