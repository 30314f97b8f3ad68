// The camera boom's line cast and easing.
#include "combat/CameraCollision.h"

#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Casts a line each frame from the pivot to the camera's full-length place and eases the camera to
// the resulting distance, along the direction Awake took from its starting offset.
ZD_REGISTER(CameraCollision) {
    ZD_FIELD(minDistance);
    ZD_FIELD(maxDistance);
    ZD_FIELD(smooth);
}

void CameraCollision::Awake() {
    const Vector3 local = transform()->localPosition;
    distance = local.magnitude();
    // A camera placed right on its pivot has no direction; zero avoids the division.
    dollyDir = distance > 0 ? local * (1 / distance) : Vector3{};
}

void CameraCollision::Update() {
    Transform* pivot = transform()->parent();
    if (!pivot) return;
    const Vector3 wanted = pivot->TransformPoint(dollyDir * maxDistance);
    RaycastHit hit;
    // Only 0.4 of the free length is used: a wall 2 away puts the camera at 0.8, within the two
    // limits.
    if (Physics::Linecast(pivot->position(), wanted, hit))
        distance = Mathf::Clamp(hit.distance * 0.4f, minDistance, maxDistance);
    else
        distance = maxDistance;
    // With `smooth` at 10, a 0.02 s frame covers a fifth of the remaining way; the clamp stops a
    // long frame from overshooting.
    transform()->localPosition =
        Vector3::Lerp(transform()->localPosition, dollyDir * distance, Mathf::Clamp01(Time::deltaTime * smooth));
}
