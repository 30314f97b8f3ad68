// A rigid body: moves its object under gravity, drag and its velocity each physics step (unless kinematic), and
// is pushed out of solid colliders it runs into. Colliders on its object and its descendants move with it.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace zd {

class Physics;

// Axes the body may not move along or turn about; values as content writes them.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool has(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int(set) & int(flag)) == int(flag); }

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;            // velocity shrinks by 1 / (1 + drag x step) each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform or MovePosition; never pushed
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 velocity;          // units per second
    Vector3 angularVelocity;   // radians per second, world axes

    // Force and Acceleration act over the next step; Impulse and VelocityChange change the velocity now.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Puts the body there at the next physics step.
    void MovePosition(Vector3 position);
    Vector3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    void integrate(float dt, Vector3 gravity);
    // Moves the body by `delta` (less the frozen axes) and drops the part of its velocity along -`away`.
    void pushOut(Vector3 delta, Vector3 away);

    Vector3 acceleration_;
    std::optional<Vector3> moveTo_;
    int slot_ = -1;
    int physicsId_ = 0;   // fresh at every registration, 0 while out of the world
};

}  // namespace zd
