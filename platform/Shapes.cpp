// Closest points, overlaps and ray crossings of spheres, capsules and oriented boxes.
#include "platform/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zd {

namespace {
// Answers three questions about collider volumes: how two of them touch, whether they overlap, and
// where a ray first enters one. The functions at the end pick a routine by the Kind of each shape,
// and the helpers before them hold the geometry. Spheres and capsules are a core segment grown by
// a radius, so their contacts reduce to nearest points between two cores, or between a core and a
// box. A core or a ray meets a box in the box's own axes, centred on the origin, and the result is
// turned back to world space. Nothing is kept between calls.
constexpr float kEps = 1e-6f;

float dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }
float comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Closest points of the segments p1-q1 and p2-q2 (either may be a single point).
void closestOnSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
    float s = 0, t = 0;
    // kEps is held against squared lengths here, so a segment up to 0.001 long counts as a point.
    // That keeps the divisions by a and e below away from zero.
    if (a <= kEps && e <= kEps) {
        // two points
    } else if (a <= kEps) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = dot(d1, r);
        if (e <= kEps) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = dot(d1, d2);
            const float denom = a * e - b * b;
            // The spot on the first line nearest to the second, clamped to the segment. Parallel
            // segments bring denom to about 0 and have no single nearest spot, so s starts at 0
            // and t follows from it.
            s = denom > kEps ? Mathf::Clamp01((b * f - c * e) / denom) : 0;
            // The second line's nearest spot to the point at s. If it falls outside 0..1, t is
            // pinned to that end and s is worked out again for it, since the old s belonged to a
            // point beyond the segment.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 closestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float len2 = dot(ab, ab);
    if (len2 <= kEps) return a;
    return a + ab * Mathf::Clamp01(dot(p - a, ab) / len2);
}

// Plain dot products undo the box's rotation only while its axes are of unit length and at right
// angles; localDir and toWorldDir rest on the same rule.
Vector3 toLocal(const ColliderShape& box, Vector3 p) {
    const Vector3 d = p - box.center;
    return {dot(d, box.axis[0]), dot(d, box.axis[1]), dot(d, box.axis[2])};
}
Vector3 localDir(const ColliderShape& box, Vector3 d) {
    return {dot(d, box.axis[0]), dot(d, box.axis[1]), dot(d, box.axis[2])};
}
Vector3 toWorldDir(const ColliderShape& box, Vector3 l) {
    return box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}
// A point already inside the box comes back unchanged, so its distance to the box is 0, not the
// distance to a face.
Vector3 clampToBox(Vector3 p, Vector3 h) {
    return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}
float sqrDistanceToBox(Vector3 p, Vector3 h) { return (p - clampToBox(p, h)).sqrMagnitude(); }
Vector3 closestOnBox(const ColliderShape& box, Vector3 p) {
    return box.center + toWorldDir(box, clampToBox(toLocal(box, p), box.half));
}

// The point of the segment (in box space) nearest to the box. The distance along a segment to a convex volume
// is convex, so a golden-section search finds its least value.
Vector3 nearestToBox(Vector3 a, Vector3 b, Vector3 h) {
    const Vector3 ab = b - a;
    if (ab.sqrMagnitude() <= kEps) return a;
    auto f = [&](float t) { return sqrDistanceToBox(a + ab * t, h); };
    constexpr float g = 0.6180340f;
    float lo = 0, hi = 1;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // Each round keeps about 0.618 of the bracket and reuses one of the two samples, so it needs a
    // single new distance. Forty rounds shrink the bracket to roughly 4e-9 of the segment.
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    float best = (lo + hi) / 2;
    // The search only closes in on the ends without sampling them, so both are tried exactly. The
    // start wins a tie; the end has to be strictly nearer.
    if (f(0) <= f(best)) best = 0;
    if (f(1) < f(best)) best = 1;
    return a + ab * best;
}

// The nearest points of the cores of two rounded volumes.
void nearestCores(const ColliderShape& s, const ColliderShape& t, Vector3& p, Vector3& q) {
    // These two ends are already the answer when both volumes are spheres. The cases below replace
    // whichever side has a real segment.
    p = s.a;
    q = t.a;
    const bool sphereS = s.a == s.b, sphereT = t.a == t.b;
    if (sphereS && !sphereT)
        q = closestOnSegment(t.a, t.b, p);
    else if (sphereT && !sphereS)
        p = closestOnSegment(s.a, s.b, q);
    else if (!sphereS)
        closestOnSegments(s.a, s.b, t.a, t.b, p, q);
}

ShapeContact roundedRounded(const ColliderShape& s, const ColliderShape& t) {
    Vector3 p, q;
    nearestCores(s, t, p, q);
    const Vector3 d = q - p;
    const float dist = d.magnitude();
    ShapeContact c;
    // Cores that coincide give no direction to push along, so up stands in and the division by
    // zero is avoided.
    c.normal = dist > kEps ? d / dist : Vector3::up();
    c.depth = s.radius + t.radius - dist;
    // The middle of the overlap. Two spheres of radius 1 whose centres are 1.5 apart have depth
    // 0.5, and the point lies 1 - 0.25 = 0.75 from the first centre.
    c.point = p + c.normal * (s.radius - c.depth / 2);
    return c;
}

// The normal points from the rounded volume toward the box. A result comes back even when the two
// are apart, with a negative depth, and contact() decides whether it counts.
ShapeContact roundedBox(const ColliderShape& s, const ColliderShape& box) {
    const Vector3 p = nearestToBox(toLocal(box, s.a), toLocal(box, s.b), box.half);
    const Vector3 q = clampToBox(p, box.half);
    const Vector3 d = q - p;
    const float dist2 = d.sqrMagnitude();
    ShapeContact c;
    if (dist2 > kEps * kEps) {
        const float dist = std::sqrt(dist2);
        c.normal = toWorldDir(box, d / dist);
        c.depth = s.radius - dist;
        c.point = box.center + toWorldDir(box, q);
        return c;
    }
    // The core is inside the box: out through the nearest face.
    int face = 0;
    // Finds the face with the least room between it and the core point.
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float room = comp(box.half, i) - std::fabs(comp(p, i));
        if (room < least) {
            least = room;
            face = i;
        }
    }
    const float side = comp(p, face) >= 0 ? 1.f : -1.f;
    // The rounded volume leaves through the face on its own side, so the normal toward the box
    // points the other way. With half extent 1, radius 0.5 and the core at 0.8 on x, the room is
    // 0.2, the normal is -x and the depth is 0.7.
    c.normal = box.axis[face] * -side;
    c.depth = s.radius + least;
    c.point = box.center + toWorldDir(box, p);
    return c;
}

// Separating-axis test: convex boxes are apart exactly when their projections on one of 15 axes do
// not meet. The axis with the least overlap gives the normal and the depth.
std::optional<ShapeContact> boxBox(const ColliderShape& s, const ColliderShape& t, float slop) {
    const Vector3 between = t.center - s.center;
    float best = std::numeric_limits<float>::max();
    Vector3 normal = Vector3::up();
    auto separates = [&](Vector3 axis, bool edge) {
        const float len = axis.magnitude();
        // Parallel edges have a cross product near zero, which is no axis at all; the face axes
        // cover that case.
        if (len < 1e-4f) return false;
        axis = axis / len;
        float rs = 0, rt = 0;
        for (int i = 0; i < 3; ++i) {
            rs += comp(s.half, i) * std::fabs(dot(s.axis[i], axis));
            rt += comp(t.half, i) * std::fabs(dot(t.axis[i], axis));
        }
        const float along = dot(between, axis);
        const float overlap = rs + rt - std::fabs(along);
        if (overlap < -slop) return true;
        // Faces win ties with edges, so resting boxes push apart along a face normal.
        if (overlap < best - (edge ? 1e-3f : 0.f)) {
            best = overlap;
            // Turned to point from s toward t, whichever way the tested axis ran.
            normal = along >= 0 ? axis : -axis;
        }
        return false;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(s.axis[i], false) || separates(t.axis[i], false)) return std::nullopt;
    // Two boxes can pass each other edge to edge while the projections on all six face axes still
    // overlap, so the edge pairs are needed as well.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(Vector3::Cross(s.axis[i], t.axis[j]), true)) return std::nullopt;
    ShapeContact c;
    c.normal = normal;
    c.depth = best;
    // An estimate of the touching region: midway between the points of each box nearest to the
    // other's centre.
    c.point = (closestOnBox(t, s.center) + closestOnBox(s, t.center)) / 2;
    return c;
}

// Entry distance into a sphere from outside, along a unit direction.
std::optional<float> raySphere(Vector3 o, Vector3 d, Vector3 c, float r) {
    const Vector3 m = o - c;
    const float b = dot(m, d);
    const float cc = dot(m, m) - r * r;
    // The start is inside or on the sphere, or the ray is heading away from its centre.
    if (cc <= 0 || b > 0) return std::nullopt;
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    // The smaller root is the entry. From 5 away, straight at a sphere of radius 1, b is -5 and cc
    // is 24, so disc is 1 and the distance is 4. The formula needs d to be of unit length.
    return -b - std::sqrt(disc);
}

std::optional<ShapeHit> rayRounded(const ColliderShape& s, Vector3 o, Vector3 d, float maxDistance) {
    // The whole capsule has to be checked first: a start inside its middle part may lie outside
    // both end spheres, which would then report a hit from within.
    if ((o - closestOnSegment(s.a, s.b, o)).sqrMagnitude() <= s.radius * s.radius) return std::nullopt;
    std::optional<ShapeHit> best;
    auto offer = [&](float t, Vector3 normal) {
        if (t < 0 || t > maxDistance) return;
        if (!best || t < best->distance) best = ShapeHit{t, normal};
    };
    for (Vector3 c : {s.a, s.b})
        if (auto t = raySphere(o, d, c, s.radius)) offer(*t, ((o + d * *t) - c).normalized());
    const Vector3 ab = s.b - s.a;
    const float len = ab.magnitude();
    if (len > kEps) {
        const Vector3 u = ab / len;
        const Vector3 m = o - s.a;
        // With the parts along the axis removed, the side of the capsule becomes a circle, and the
        // crossing is a plain quadratic.
        const Vector3 mp = m - u * dot(m, u);
        const Vector3 dp = d - u * dot(d, u);
        const float A = dot(dp, dp);
        if (A > kEps) {
            const float B = dot(mp, dp);
            const float C = dot(mp, mp) - s.radius * s.radius;
            const float disc = B * B - A * C;
            if (disc >= 0) {
                const float t = (-B - std::sqrt(disc)) / A;
                const float along = dot(m + d * t, u);
                // The quadratic describes an endless cylinder, so a crossing beyond either end is
                // dropped; there the end spheres give the surface.
                if (along >= 0 && along <= len) offer(t, (mp + dp * t).normalized());
            }
        }
    }
    return best;
}

std::optional<ShapeHit> rayBox(const ColliderShape& box, Vector3 origin, Vector3 direction, float maxDistance) {
    const Vector3 o = toLocal(box, origin);
    const Vector3 d = localDir(box, direction);
    // The ray is inside the box while it is between both planes of each axis, so the latest entry
    // and the earliest exit bound the stretch inside.
    float enter = -std::numeric_limits<float>::max(), leave = std::numeric_limits<float>::max();
    int face = -1;
    float side = 1;
    for (int i = 0; i < 3; ++i) {
        const float oi = comp(o, i), di = comp(d, i), hi = comp(box.half, i);
        // A ray parallel to these planes never crosses them: it misses if it starts outside them,
        // otherwise this axis sets no limit.
        if (std::fabs(di) < kEps) {
            if (std::fabs(oi) > hi) return std::nullopt;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            face = i;
            // Moving toward plus enters through the minus face. With half extent 1, a start at -3
            // and direction +1, t1 is 2, t2 is 4 and the normal is the negative axis.
            side = di > 0 ? -1.f : 1.f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    // A negative entry means the ray began inside the box or has already left it behind.
    if (face < 0 || enter < 0 || enter > maxDistance) return std::nullopt;
    return ShapeHit{enter, box.axis[face] * side};
}
}  // namespace

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes that merely share a face, edge or corner count as intersecting.
bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
}

ColliderShape ColliderShape::sphere(Vector3 c, float r) { return capsule(c, c, r); }

// Equal ends make a sphere, and nearestCores recognises one by exactly that equality. The sign of
// the radius is dropped, as scaling by a negative factor can produce one.
ColliderShape ColliderShape::capsule(Vector3 a, Vector3 b, float r) {
    ColliderShape s;
    s.kind = Kind::Rounded;
    s.a = a;
    s.b = b;
    s.radius = std::fabs(r);
    s.center = (a + b) / 2;
    return s;
}

ColliderShape ColliderShape::box(Vector3 c, const Vector3 (&axes)[3], Vector3 half) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = c;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    s.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return s;
}

Bounds ColliderShape::bounds() const {
    if (kind == Kind::Rounded) {
        const Vector3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        const Vector3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        const Vector3 r{radius, radius, radius};
        return {(lo + hi) / 2, (hi - lo) / 2 + r};
    }
    // Each turned axis adds the size of its share in x, y and z. A square of half extent 1 turned
    // by 45 degrees reaches 0.707 + 0.707 = 1.414 along x and y.
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
        const float h = comp(half, i);
        e += Vector3{std::fabs(axis[i].x), std::fabs(axis[i].y), std::fabs(axis[i].z)} * h;
    }
    return {center, e};
}

std::optional<ShapeContact> contact(const ColliderShape& s, const ColliderShape& t, float slop) {
    using K = ColliderShape::Kind;
    std::optional<ShapeContact> c;
    if (s.kind == K::Rounded && t.kind == K::Rounded) {
        c = roundedRounded(s, t);
    } else if (s.kind == K::Rounded) {
        c = roundedBox(s, t);
    } else if (t.kind == K::Rounded) {
        // roundedBox takes the rounded volume first, so the normal is flipped to point from s to t
        // again.
        c = roundedBox(t, s);
        c->normal = -c->normal;
    } else {
        c = boxBox(s, t, slop);
    }
    // The comparison is strict: with no slop, volumes that only touch have depth 0 and make no
    // contact.
    if (c && c->depth > -slop) return c;
    return std::nullopt;
}

// The same sums as the contact's depth, so both always agree; a trigger needs no normal or point.
bool overlaps(const ColliderShape& s, const ColliderShape& t) {
    if (s.kind != ColliderShape::Kind::Rounded || t.kind != ColliderShape::Kind::Rounded)
        return contact(s, t, 0).has_value();
    Vector3 p, q;
    nearestCores(s, t, p, q);
    const float depth = s.radius + t.radius - (q - p).magnitude();
    // Negative zero compares equal to zero, so this matches the strict test in contact() with a
    // slop of 0.
    return depth > -0.f;
}

std::optional<ShapeHit> raycast(const ColliderShape& s, Vector3 origin, Vector3 direction, float maxDistance) {
    return s.kind == ColliderShape::Kind::Rounded ? rayRounded(s, origin, direction, maxDistance)
                                                   : rayBox(s, origin, direction, maxDistance);
}

}  // namespace zd
