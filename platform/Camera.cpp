// Camera projection, screen rays and the view test.
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/CameraView.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Converts between world space and screen pixels by way of a snapshot of the camera's pose and
// view size. Each Camera query builds a fresh CameraView, moves points into camera space with the
// inverse rotation and scales by halfX and halfY. The inverse is computed from the rotation
// member, so rotation must stay declared before it. Live cameras register with RenderWorld on
// enable and leave on disable, and main() searches that list.
CameraView::CameraView(const Camera& c)
    : position(c.transform()->position()),
      rotation(c.transform()->rotation()),
      inverse(Quaternion::Inverse(rotation)),
      orthographic(c.orthographic),
      nearPlane(c.nearClipPlane),
      farPlane(c.farClipPlane),
      width(float(std::max(1, c.pixelWidth()))),
      height(float(std::max(1, c.pixelHeight()))) {
    const float aspect = width / height;
    // A 60 degree field gives tan(30°), about 0.577 per unit of depth; an orthographic size is
    // used directly at every depth.
    halfY = orthographic ? c.orthographicSize : std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfX = halfY * aspect;
}

bool CameraView::sees(Vector3 center, float radius) const {
    const Vector3 p = inverse * (center - position);
    if (p.z + radius < nearPlane || p.z - radius > farPlane) return false;
    if (orthographic) return std::fabs(p.x) <= halfX + radius && std::fabs(p.y) <= halfY + radius;
    // Distance to each side plane through the eye: inside when |x| <= z * halfX (and likewise for y).
    const float sx = std::sqrt(1 + halfX * halfX), sy = std::sqrt(1 + halfY * halfY);
    // Dividing by sx or sy turns the offset into a true distance. With halfX 1 and a centre at x
    // 3, z 2, it is -1 / 1.414 = -0.71: radius 1 is seen, radius 0.5 is not.
    return (p.z * halfX - p.x) / sx >= -radius && (p.z * halfX + p.x) / sx >= -radius &&
           (p.z * halfY - p.y) / sy >= -radius && (p.z * halfY + p.y) / sy >= -radius;
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    const CameraView v(*this);
    // Maps pixels to -1..1: on a view 800 wide, 0 gives -1, 400 gives 0 and 800 gives 1.
    const float nx = 2 * screenPoint.x / v.width - 1;
    const float ny = 2 * screenPoint.y / v.height - 1;
    if (v.orthographic) {
        const Vector3 local{nx * v.halfX, ny * v.halfY, v.nearPlane};
        return {v.position + v.rotation * local, v.rotation * Vector3::forward()};
    }
    const Vector3 through{nx * v.halfX, ny * v.halfY, 1};
    // Since through has z 1, scaling it by the near distance lands exactly on the near plane; only
    // the direction is normalized.
    return {v.position + v.rotation * (through * v.nearPlane), (v.rotation * through).normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const CameraView v(*this);
    const Vector3 p = v.inverse * (world - v.position);
    float x = p.x / v.halfX, y = p.y / v.halfY;
    if (!v.orthographic) {
        // A point in the eye's plane has no place on the screen; keep the numbers finite.
        const float z = std::fabs(p.z) > 1e-6f ? p.z : 1e-6f;
        x /= z;
        y /= z;
    }
    // Behind a perspective camera the division by a negative depth mirrors x and y, so check z
    // before using them.
    return {(x + 1) * 0.5f * v.width, (y + 1) * 0.5f * v.height, p.z};
}

bool Camera::sees(Vector3 center, float radius) const { return CameraView(*this).sees(center, radius); }

Camera* Camera::main() {
    for (Camera* c : RenderWorld::get().cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderWorld::get().cameras(); }

void Camera::OnEnable() { RenderWorld::get().addCamera(*this); }

void Camera::OnDisable() {
    if (Engine::running())
        if (auto* w = Engine::current().module<RenderWorld>()) w->removeCamera(*this);
}

ZD_REGISTER(Camera) {
    ZD_FIELD(orthographic);
    ZD_FIELD(orthographicSize);
    ZD_FIELD(fieldOfView);
    ZD_FIELD(nearClipPlane);
    ZD_FIELD(farClipPlane);
}

}  // namespace zd
