// World poses derived through the parent chain, and re-parenting.
#include "platform/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Works out world poses from local ones and keeps the links between parents and children. Only the
// local pose is stored: readers climb through parent_ on each call, and setters turn a world value
// into the parent's space before storing it. A moved parent therefore carries its descendants
// along with no update pass. SetParent changes both sides of a link together, and the walks up the
// chain end only because it refuses cycles.
ZD_REGISTER(Transform) {}

namespace {
// An axis scaled to zero cannot be undone, so its component becomes 0 rather than infinity.
Vector3 inverseScale(Vector3 v, Vector3 s) {
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 p) const {
    const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order: ancestors first, then this object's offset, rotation and
// scale.
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(w) : w;
    return inverseScale(Quaternion::Inverse(localRotation) * (inParent - localPosition), localScale);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::setPosition(Vector3 p) { localPosition = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::setRotation(Quaternion q) {
    localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
}

// Multiplies scales per axis and ignores rotations in between, so it is inexact below a turned,
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::Translate(Vector3 v, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * v : v));
}

// Self turns about the object's own axes by multiplying on the right; World turns about the world
// axes by multiplying on the left.
void Transform::Rotate(Vector3 euler, Space space) {
    if (space == Space::Self)
        localRotation = (localRotation * Quaternion::Euler(euler)).normalized();
    else
        setRotation((Quaternion::Euler(euler) * rotation()).normalized());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // Checked before anything changes, so a throw leaves the hierarchy untouched.
    for (Transform* t = p; t; t = t->parent_)
        if (t == this) throw std::invalid_argument("an object cannot become its own descendant");
    // The world pose has to be read while the old parent is still linked.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = p;
    ++parentChanges;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        localScale = p ? inverseScale(scale, p->lossyScale()) : scale;
    }
    // Told last, when the links and the pose are already final.
    if (gameObject() && Engine::running()) Engine::current().reparented(*gameObject());
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::size_t start = 0;
    // Running up to and including size() lets an empty path, or one ending in '/', look for a
    // child with an empty name.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        const Transform* next = nullptr;
        // The first child with a matching name is taken for good; a later one of the same name is
        // not tried if the rest of the path fails.
        for (Transform* c : at->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        start = end + 1;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// An object counts as a child of itself, since the walk starts here.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace zd
