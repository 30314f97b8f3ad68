// Colliders: the volumes the physics step tests for contacts and the ray casts hit. A collider takes part while
// it is enabled on an active object; a trigger reports enter, stay and exit and never pushes anything.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Shapes.h"

namespace zd {

class Rigidbody;
class Physics;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;   // offset of the volume in the object's space

    // The rigid body it moves with: on its own object or on the nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    Bounds bounds() const { return worldShape().bounds(); }
    // The volume in world space, as the transform places and scales it now.
    virtual ColliderShape worldShape() const = 0;
    // Its own numbers that the volume is worked out from, besides the transforms': how many it wrote.
    static constexpr int kShapeFields = 8;
    virtual int shapeFields(float (&out)[kShapeFields]) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    std::uint32_t physicsId_ = 0;   // fresh at every registration, 0 while out of the world
    int slot_ = -1;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;   // scaled by the largest axis of the object's scale
    ColliderShape worldShape() const override;
    int shapeFields(float (&out)[kShapeFields]) const override;
};

// A capsule along one local axis (0 x, 1 y, 2 z); the height includes both rounded ends.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    ColliderShape worldShape() const override;
    int shapeFields(float (&out)[kShapeFields]) const override;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    ColliderShape worldShape() const override;
    int shapeFields(float (&out)[kShapeFields]) const override;
};

}  // namespace zd
