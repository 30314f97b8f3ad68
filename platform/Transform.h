// Position, rotation and scale of an object, local to its parent; world values are derived on demand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace zd {

// Holds a local pose and the links of a tree. World getters walk up the parents on each call and
// cache nothing, so the local fields may be written directly, at a cost that grows with depth. The
// links must change through SetParent, which updates both sides.
enum class Space { Self, World };

class Transform : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    // Derived from the quaternion, so the angles read back may differ from those set while meaning
    // the same rotation.
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
    Vector3 lossyScale() const;

    // The three direction getters use rotation alone, so scale does not change their length.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Applies neither position nor scale, unlike TransformPoint.
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    void Translate(Vector3 v, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Counts every change of any transform's parent, for what is worked out from an object's ancestors and kept.
    static inline std::uint64_t parentChanges = 0;
    // Keeps the world pose by default, as the game's engine does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(std::size_t(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by a path of names ("Body/Hand").
    Transform* Find(const std::string& path) const;
    Transform* root() const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class Engine;
    Transform* parent_ = nullptr;
    // In order of attachment, which Find follows when names repeat. These are plain pointers that
    // own nothing.
    std::vector<Transform*> children_;
};

}  // namespace zd
