// Quaternion and vector maths behind Math.h.
#include "platform/Math.h"

#include <algorithm>
#include <cstdio>

namespace zd {

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const Vector3 d = to - from;
    const float m = d.magnitude();
    // A negative maxStep steps away from `to`; the zero test then keeps equal points from dividing
    // by zero.
    if (m <= maxStep || m == 0) return to;
    return from + d / m * maxStep;
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    const float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor turns a vector first, which gives the order Z, X, Y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

namespace {
// The columns must be unit length, mutually perpendicular and free of mirroring. Each branch
// solves first for a component that is large, so the divisor s stays well away from zero.
Quaternion fromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
    // Columns of a rotation matrix to a quaternion.
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so s is 4w here: the identity has trace 3, s = 4 and w = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // A half turn about Y has the diagonal -1, 1, -1 and lands here with s = 4 and y = 1.
        const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.normalized();
    if (z == Vector3::zero()) return identity();
    Vector3 x = Vector3::Cross(up, z);
    // When `up` is parallel to the view direction the cross product vanishes, so another axis
    // stands in: world up, or right if the view is itself nearly vertical.
    if (x.sqrMagnitude() < 1e-12f) x = Vector3::Cross(std::fabs(z.y) < 0.9f ? Vector3::up() : Vector3::right(), z);
    x = x.normalized();
    return fromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero, so a straight blend, brought back to
    // unit length, replaces the division.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float th = std::acos(d), s = std::sin(th);
    const float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.f);
    // The dot product is the cosine of half the angle, hence the doubling. Angles below about 0.16
    // degrees count as 0, which makes RotateTowards finish exactly on its target.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3; Slerp clamps a negative t to 0, so the
    // turn never runs backwards.
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

// Equals q * v * inverse(q) in two cross products, and holds only for a unit quaternion.
Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Vector3 Quaternion::eulerAngles() const {
    const float m12 = 2 * (y * z - w * x);
    const float sx = Mathf::Clamp(-m12, -1.f, 1.f);
    float ex, ey, ez;
    // With X at ±90 degrees, Y and Z turn about the same line and only their combination can be
    // recovered. Z is set to 0 and Y takes it all: Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sx) > 0.99999f) {
        ex = std::copysign(90.f, sx);
        const float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
        ey = std::atan2(-m20, m00) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sx) * Mathf::Rad2Deg;
        const float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
        const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
        ey = std::atan2(m02, m22) * Mathf::Rad2Deg;
        ez = std::atan2(m10, m11) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.f);
        if (a < 0) a += 360.f;
        // Values a hair under 360, such as a tiny negative angle after wrapping, become 0.
        return a >= 360.f - 1e-4f ? 0.f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

namespace {
std::string general(double v, int digits) {
    // Negative zero also compares equal to 0, so "-0" is not printed.
    if (v == 0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    std::string s = buf;
    // The game's number text writes the exponent as E+07, not e+07.
    if (auto e = s.find('e'); e != std::string::npos) s[e] = 'E';
    return s;
}
}  // namespace

// Seven digits hide the float's widening to double: 0.1f gives "0.1", where 15 digits would show
// 0.100000001490116.
std::string toText(float v) { return general(v, 7); }
std::string toText(double v) { return general(v, 15); }
std::string toText(int v) { return std::to_string(v); }

// ---- easing ----

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10, Repeat gives 20; from 10 to 350 it gives 340, which becomes -20. Exact
    // opposites give +180.
    float d = Repeat(target - current, 360);
    if (d > 180) d -= 360;
    return d;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    // Leaves velocity untouched and keeps the division by deltaTime below from meeting zero.
    if (deltaTime <= 0) return current;
    // A polynomial fit of exp(-x) that stays stable for any step.
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float offset = current - target;
    const float temp = (velocity + omega * offset) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (offset + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = (next - target) / deltaTime;
    }
    return next;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The target is restated next to `current`: from 350 to 10 it aims at 370, so the result can
    // leave 0..360 and is not wrapped.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

}  // namespace zd
