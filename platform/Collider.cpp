// Colliders' volumes in world space, and their entry into and exit from the physics world.
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Works out the world-space volumes of sphere, capsule and box colliders, and enters them into the
// physics world on enable and takes them out on disable. worldShape() computes the volume from the
// current transform at each call and stores nothing, while shapeFields() writes out the collider's
// own numbers, untouched by the transform.
ZD_REGISTER(Collider) {
    ZD_FIELD(isTrigger);
    ZD_FIELD(center);
}

ZD_REGISTER(SphereCollider) {
    ZD_BASE(Collider);
    ZD_FIELD(radius);
}

ZD_REGISTER(CapsuleCollider) {
    ZD_BASE(Collider);
    ZD_FIELD(radius);
    ZD_FIELD(height);
    ZD_FIELD(direction);
}

ZD_REGISTER(BoxCollider) {
    ZD_BASE(Collider);
    ZD_FIELD(size);
}

namespace {
// Drops the signs, so a mirrored object with a scale of -2 still gets positive sizes.
Vector3 absScale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
float component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
int put(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    return 3;
}
}  // namespace

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr; }

void Collider::OnEnable() {
    if (Physics* p = Physics::instance()) p->add(*this);
}

void Collider::OnDisable() {
    if (Physics* p = Physics::instance()) p->remove(*this);
}

ColliderShape SphereCollider::worldShape() const {
    const Transform& t = *transform();
    const Vector3 s = absScale(t);
    // The result stays a sphere under uneven scale: radius 0.5 with scale (1, 3, 2) gives 1.5.
    return ColliderShape::sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

int SphereCollider::shapeFields(float (&out)[kShapeFields]) const {
    put(out, center);
    out[3] = radius;
    return 4;
}

int CapsuleCollider::shapeFields(float (&out)[kShapeFields]) const {
    put(out, center);
    out[3] = radius;
    out[4] = height;
    // Copies the bits of the int, not its numeric value, so this slot is not meaningful as a
    // float.
    std::memcpy(&out[5], &direction, sizeof(float));
    return 6;
}

int BoxCollider::shapeFields(float (&out)[kShapeFields]) const {
    put(out, center);
    put(out + 3, size);
    return 6;
}

ColliderShape CapsuleCollider::worldShape() const {
    const Transform& t = *transform();
    const Vector3 s = absScale(t);
    const int d = std::clamp(direction, 0, 2);
    // The larger scale of the two other axes; for direction 1 these are z and x.
    const float across = std::max(component(s, (d + 1) % 3), component(s, (d + 2) % 3));
    const float r = radius * across;
    // Half the distance between the cap centres. Height 2, radius 0.5 and scale (1, 3, 1) give 3 -
    // 0.5 = 2.5. A capsule too short for its caps gets 0 and becomes a sphere.
    const float half = std::max(0.f, height * component(s, d) / 2 - r);
    const Vector3 local = d == 0 ? Vector3::right() : (d == 1 ? Vector3::up() : Vector3::forward());
    const Vector3 axis = (t.rotation() * local).normalized();
    const Vector3 c = t.TransformPoint(center);
    return ColliderShape::capsule(c - axis * half, c + axis * half, r);
}

ColliderShape BoxCollider::worldShape() const {
    const Transform& t = *transform();
    const Quaternion q = t.rotation();
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    // The axes carry rotation only; scale enters through the half extents, so size 2 at scale 3
    // gives 3.
    return ColliderShape::box(t.TransformPoint(center), axes, Vector3::Scale(size, absScale(t)) / 2);
}

}  // namespace zd
