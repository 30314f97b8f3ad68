// Tweens: an object's position, scale or rotation driven to a value over a time of game time, with a
// completion callback. Several may run on one object; each belongs to its object and is dropped, without
// its completion, once the object is gone. A tween ends exactly at its time, on its end value.
//
//   Tween::moveLocalY(bar, rest + 300, 0.1f);
//   Tween::scale(panel, Vector3::zero(), 0.2f).setOnComplete(this, [this] { closeAll(); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/GameObject.h"

namespace zd {

struct TweenState;

// A running tween, as the caller adds to it.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : s_(std::move(s)) {}
    TweenHandle& setOnComplete(std::function<void()> done);
    // The completion belongs to `owner` as well: dropped when either the owner or the target is gone.
    TweenHandle& setOnComplete(const Object* owner, std::function<void()> done);
    // Running: not yet completed, cancelled or dropped.
    bool running() const;

private:
    std::weak_ptr<TweenState> s_;
};

namespace Tween {
// Targets are objects or any of their components (a transform, an image...); a gone target is a fault of
// the caller, as a null reference is.
TweenHandle move(GameObject* go, Vector3 to, float time);
TweenHandle move(Component* c, Vector3 to, float time);
TweenHandle moveX(GameObject* go, float to, float time);
TweenHandle moveX(Component* c, float to, float time);
TweenHandle moveY(GameObject* go, float to, float time);
TweenHandle moveY(Component* c, float to, float time);
TweenHandle moveZ(GameObject* go, float to, float time);
TweenHandle moveZ(Component* c, float to, float time);
TweenHandle moveLocal(GameObject* go, Vector3 to, float time);
TweenHandle moveLocal(Component* c, Vector3 to, float time);
TweenHandle moveLocalX(GameObject* go, float to, float time);
TweenHandle moveLocalX(Component* c, float to, float time);
TweenHandle moveLocalY(GameObject* go, float to, float time);
TweenHandle moveLocalY(Component* c, float to, float time);
TweenHandle moveLocalZ(GameObject* go, float to, float time);
TweenHandle moveLocalZ(Component* c, float to, float time);
TweenHandle scale(GameObject* go, Vector3 to, float time);
TweenHandle scale(Component* c, Vector3 to, float time);
// Euler angles in degrees; each angle turns the short way from where it is.
TweenHandle rotate(GameObject* go, Vector3 toEuler, float time);
TweenHandle rotate(Component* c, Vector3 toEuler, float time);
TweenHandle rotateLocal(GameObject* go, Vector3 toEuler, float time);
TweenHandle rotateLocal(Component* c, Vector3 toEuler, float time);
// A plain number handed to `update` every frame, bound to the object (for values that are not a transform's).
TweenHandle value(GameObject* go, float from, float to, float time, std::function<void(float)> update);

// Drops the object's tweens without their completions.
void cancel(GameObject* go);
bool isTweening(GameObject* go);
}  // namespace Tween

// The world service that advances tweens, in the frame's animation phase.
class Tweens : public EngineModule {
public:
    void animate() override;
    TweenHandle add(std::shared_ptr<TweenState> t);
    void cancel(const GameObject& go);
    bool isTweening(const GameObject& go) const;
    std::size_t count() const { return tweens_.size(); }

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace zd
