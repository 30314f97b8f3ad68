// Collider volumes in world space and the geometry the physics step and the queries need: contact between two
// volumes (normal, depth, point) and the first hit of a ray.
#pragma once

#include <optional>

#include "platform/Math.h"

namespace zd {

// An axis-aligned box, as colliders report their extent.
struct Bounds {
    Vector3 center;
    Vector3 extents;   // half the size

    Vector3 size() const { return extents * 2; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
};

// A collider's volume in world space. Rounded: every point within `radius` of the segment a-b (a sphere when a
// equals b, else a capsule). Box: an oriented box.
struct ColliderShape {
    enum class Kind { Rounded, Box };
    Kind kind = Kind::Rounded;
    Vector3 a, b;
    float radius = 0;
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half;   // half extents along the axes

    static ColliderShape sphere(Vector3 c, float r);
    static ColliderShape capsule(Vector3 a, Vector3 b, float r);
    static ColliderShape box(Vector3 c, const Vector3 (&axes)[3], Vector3 half);
    Bounds bounds() const;
};

struct ShapeContact {
    Vector3 normal;   // unit, from the first shape toward the second
    float depth = 0;  // overlap along the normal; negative when apart
    Vector3 point;    // a point of the touching region
};

// Contact of two volumes when they overlap or lie less than `slop` apart.
std::optional<ShapeContact> contact(const ColliderShape& s, const ColliderShape& t, float slop = 0);

// Whether contact(s, t) finds one with no slop, without working out where.
bool overlaps(const ColliderShape& s, const ColliderShape& t);

struct ShapeHit {
    float distance = 0;
    Vector3 normal;
};

// The first crossing of the surface by the ray origin + direction * d, 0 <= d <= maxDistance (direction of unit
// length). A ray that starts inside the volume does not hit it, as in the game's engine.
std::optional<ShapeHit> raycast(const ColliderShape& s, Vector3 origin, Vector3 direction, float maxDistance);

}  // namespace zd
