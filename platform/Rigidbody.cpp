// Rigid-body motion of one physics step, and the body's entry into and exit from the physics world.
#include "platform/Rigidbody.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Moves a body through one physics step and keeps it listed in the physics world while its
// component is enabled. Forces either change the velocity at once or gather in an acceleration
// that integrate spends and clears, so a push lasts one step. integrate applies a waiting
// MovePosition target first, then velocity, drag and frozen axes, and last the transform. pushOut
// corrects position and velocity afterwards, when the body has run into something solid.
ZD_REGISTER(Rigidbody) {
    ZD_FIELD(mass);
    ZD_FIELD(drag);
    ZD_FIELD(angularDrag);
    ZD_FIELD(useGravity);
    ZD_FIELD(isKinematic);
    ZD_FIELD(constraints);
    ZD_FIELD(velocity);
    ZD_FIELD(angularVelocity);
}

namespace {
Vector3 unfrozen(Vector3 v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    if (has(c, rotation ? RC::FreezeRotationX : RC::FreezePositionX)) v.x = 0;
    if (has(c, rotation ? RC::FreezeRotationY : RC::FreezePositionY)) v.y = 0;
    if (has(c, rotation ? RC::FreezeRotationZ : RC::FreezePositionZ)) v.z = 0;
    return v;
}
}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A mass of zero or less counts as 1, which keeps the divisions finite. With mass 2, an
    // Impulse of 10 adds 5 to the velocity now, while a Force of 10 over a 0.02 s step adds 0.1.
    const float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force: acceleration_ += force / m; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::MovePosition(Vector3 p) { moveTo_ = p; }

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::OnEnable() {
    if (Physics* p = Physics::instance()) p->add(*this);
}

void Rigidbody::OnDisable() {
    if (Physics* p = Physics::instance()) p->remove(*this);
}

void Rigidbody::integrate(float dt, Vector3 gravity) {
    Transform& t = *transform();
    if (moveTo_) {
        t.setPosition(*moveTo_);
        moveTo_.reset();
    }
    // Forces added while kinematic are dropped, or they would all act at once when the body
    // becomes dynamic again.
    if (isKinematic) {
        acceleration_ = {};
        return;
    }
    velocity += (acceleration_ + (useGravity ? gravity : Vector3::zero())) * dt;
    acceleration_ = {};
    // Dividing by 1 + drag x dt cannot reverse the velocity, however large the drag: speed 10 with
    // drag 1 and dt 0.02 becomes about 9.8.
    velocity *= 1 / (1 + std::max(0.f, drag) * dt);
    velocity = unfrozen(velocity, constraints, false);
    if (velocity != Vector3::zero()) t.setPosition(t.position() + velocity * dt);

    angularVelocity *= 1 / (1 + std::max(0.f, angularDrag) * dt);
    angularVelocity = unfrozen(angularVelocity, constraints, true);
    const float turn = angularVelocity.magnitude() * dt;
    if (turn > 1e-7f)
        t.setRotation((Quaternion::AngleAxis(turn * Mathf::Rad2Deg, angularVelocity) * t.rotation()).normalized());
}

void Rigidbody::pushOut(Vector3 delta, Vector3 away) {
    delta = unfrozen(delta, constraints, false);
    Transform& t = *transform();
    t.setPosition(t.position() + delta);
    // Positive when the body moves against `away`. For a unit `away` of (0, 1, 0), velocity (3,
    // -5, 0) gives 5 and becomes (3, 0, 0), so sliding survives.
    const float into = -Vector3::Dot(velocity, away);
    if (into > 0) velocity += away * into;
}

}  // namespace zd
