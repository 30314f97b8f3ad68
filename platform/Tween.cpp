// Tweens on game time: linear from the value at the start to the end value, exact at the end.
#include "platform/Tween.h"

#include <cmath>
#include <stdexcept>

#include "platform/MainThread.h"

namespace zd {

namespace {
// Changes a transform's property, or feeds a number to a callback, along a straight line over
// time. A Tween call records the start value in a shared TweenState and hands it to the engine's
// Tweens module, whose animate() applies it each pass, runs its completion and then drops it.
// Handles hold the state weakly, so using one after the tween is gone does nothing. Cancelling
// only sets the finished flag; states leave the list at the end of a pass.
constexpr double kEpsilon = 1e-7;   // as the scheduler's due times: game time is a sum of frame steps
}

enum class TweenProperty { Position, LocalPosition, LocalScale, Rotation, LocalRotation, Value };

struct TweenState {
    Ref<Transform> target;
    TweenProperty property = TweenProperty::Position;
    int axis = -1;                 // -1 all three, else 0 x, 1 y, 2 z
    // A Value tween uses only x; for rotations, to is already shifted to the nearest equal angle.
    Vector3 from, to;
    double start = 0;
    double duration = 0;
    // Set for Value tweens only.
    std::function<void(float)> update;
    std::function<void()> done;
    // Tells a completion that never had an owner, which runs, from one whose owner is gone, which
    // is skipped.
    bool owned = false;       // the completion has an owner besides the target
    Ref<Object> owner;
    bool finished = false;
};

// Replaces any earlier completion and its owner.
TweenHandle& TweenHandle::setOnComplete(std::function<void()> done) {
    if (auto s = s_.lock()) {
        s->done = std::move(done);
        s->owned = false;
        s->owner = nullptr;
    }
    return *this;
}

// Passing a null owner still marks the completion as owned, so it would not run.
TweenHandle& TweenHandle::setOnComplete(const Object* owner, std::function<void()> done) {
    if (auto s = s_.lock()) {
        s->done = std::move(done);
        s->owned = true;
        s->owner = const_cast<Object*>(owner);
    }
    return *this;
}

bool TweenHandle::running() const {
    auto s = s_.lock();
    // False too when the state has been freed or the target is gone, even before a pass notices.
    return s && !s->finished && s->target;
}

namespace {

float component(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
void setComponent(Vector3& v, int axis, float value) { (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value; }

Vector3 read(const Transform& t, TweenProperty p) {
    switch (p) {
        case TweenProperty::Position: return t.position();
        case TweenProperty::LocalPosition: return t.localPosition;
        case TweenProperty::LocalScale: return t.localScale;
        case TweenProperty::Rotation: return t.eulerAngles();
        case TweenProperty::LocalRotation: return t.localEulerAngles();
        case TweenProperty::Value: break;
    }
    return {};
}

void write(Transform& t, TweenProperty p, Vector3 v) {
    switch (p) {
        case TweenProperty::Position: t.setPosition(v); break;
        case TweenProperty::LocalPosition: t.localPosition = v; break;
        case TweenProperty::LocalScale: t.localScale = v; break;
        case TweenProperty::Rotation: t.setEulerAngles(v); break;
        case TweenProperty::LocalRotation: t.setLocalEulerAngles(v); break;
        case TweenProperty::Value: break;
    }
}

// The angle equal to `to` (mod 360) nearest to `from`, so a turn never goes the long way round.
float nearestAngle(float from, float to) {
    // fmod leaves a difference between -360 and 360, which is folded into -180..180. From 350 to
    // 10 it is -340, becomes 20, and the tween runs to 370.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return from + d;
}

void apply(TweenState& s, float k) {
    Transform& t = *s.target;
    // k is the share of the duration that has passed, with 1 at the end.
    const Vector3 v = s.from + (s.to - s.from) * k;
    if (s.property == TweenProperty::Value) {
        s.update(v.x);
        return;
    }
    if (s.axis < 0) {
        write(t, s.property, v);
        return;
    }
    // One axis: the others stay as they are now, so tweens of different axes run side by side.
    Vector3 now = read(t, s.property);
    setComponent(now, s.axis, component(v, s.axis));
    write(t, s.property, now);
}

std::string where(const TweenState& s) {
    // The target may be gone by the time a fault is reported, so its name is read only if it still
    // exists.
    return "tween on '" + (s.target ? s.target->gameObject()->name : std::string("?")) + "'";
}

Transform* targetOf(GameObject* go) {
    if (!go || !go->alive()) throw MissingReference("tween of an object that is gone");
    return go->transform();
}

Transform* targetOf(Component* c) {
    if (!c || !c->alive()) throw MissingReference("tween of an object that is gone");
    return c->transform();
}

TweenHandle begin(std::shared_ptr<TweenState> s, float time) {
    // Time counts from the frame of the call, so a tween first applied in a later frame has
    // already advanced.
    s->start = Time::time;
    s->duration = time;
    auto* m = Engine::current().module<Tweens>();
    if (!m) throw std::logic_error("the engine has no tween service");
    return m->add(std::move(s));
}

template <class Target>
TweenHandle start(Target* target, TweenProperty p, int axis, Vector3 to, float time) {
    Transform* t = targetOf(target);
    auto s = std::make_shared<TweenState>();
    s->target = t;
    s->property = p;
    s->axis = axis;
    // Captured at the call; later moves of the target by other code do not shift the start.
    s->from = read(*t, p);
    s->to = to;
    if (p == TweenProperty::Rotation || p == TweenProperty::LocalRotation) {
        s->to = {nearestAngle(s->from.x, to.x), nearestAngle(s->from.y, to.y), nearestAngle(s->from.z, to.z)};
    }
    return begin(std::move(s), time);
}

template <class Target>
TweenHandle start(Target* target, TweenProperty p, int axis, float to, float time) {
    Vector3 v;
    // The other two components don't matter, because apply() copies only this axis.
    setComponent(v, axis, to);
    return start(target, p, axis, v, time);
}

}  // namespace

TweenHandle Tweens::add(std::shared_ptr<TweenState> t) {
    // The handle is made first, since t is empty once moved into the list.
    TweenHandle h{t};
    tweens_.push_back(std::move(t));
    return h;
}

void Tweens::animate() {
    // Tweens started by a completion begin in the next frame's pass.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Refers to the state itself, not to its slot in the vector, so it stays valid when a
        // callback adds a tween and the vector grows.
        TweenState& s = *tweens_[i];
        if (s.finished || !s.target) {
            // A tween whose target is gone ends without its completion.
            s.finished = true;
            continue;
        }
        const double elapsed = Time::time - s.start;
        // The tolerance keeps a sum of frame steps that falls a hair short from costing an extra
        // frame. A zero duration is last at once, so the division below never sees 0.
        const bool last = elapsed + kEpsilon >= s.duration;
        // Set before the callbacks run, so the completion sees this tween as over, and a throw in
        // the last step does not repeat it.
        if (last) s.finished = true;
        try {
            apply(s, last ? 1.f : float(elapsed / s.duration));
            if (last && s.done && (!s.owned || s.owner)) {
                auto done = std::move(s.done);   // the callback may start or reset tweens of its own
                done();
            }
        } catch (const std::exception& e) {
            // Caught for each tween, so one fault does not stop the rest. A tween that throws
            // before its last step stays in the list and is tried again.
            Engine::current().fault(where(s), e.what());
        } catch (...) {
            Engine::current().fault(where(s), "unknown exception");
        }
    }
    // Erased only after the loop, which works by index.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->finished; });
}

void Tweens::cancel(const GameObject& go) {
    // Marks without erasing, because a callback may call this in the middle of animate(). Tweens
    // not yet reached in that pass are then skipped, completions included.
    for (auto& s : tweens_)
        if (s->target && s->target->gameObject() == &go) s->finished = true;
}

bool Tweens::isTweening(const GameObject& go) const {
    // Skips finished tweens, which can still be in the list until the pass ends.
    for (auto& s : tweens_)
        if (!s->finished && s->target && s->target->gameObject() == &go) return true;
    return false;
}

// Defines a GameObject and a Component overload for each name. The type of the end value picks the
// start() template: a Vector3 with axis -1, or a float with a single axis.
#define ZD_TWEEN(NAME, TYPE, PROPERTY, AXIS)                                                             \
    TweenHandle Tween::NAME(GameObject* go, TYPE to, float time) { return start(go, PROPERTY, AXIS, to, time); } \
    TweenHandle Tween::NAME(Component* c, TYPE to, float time) { return start(c, PROPERTY, AXIS, to, time); }

ZD_TWEEN(move, Vector3, TweenProperty::Position, -1)
ZD_TWEEN(moveX, float, TweenProperty::Position, 0)
ZD_TWEEN(moveY, float, TweenProperty::Position, 1)
ZD_TWEEN(moveZ, float, TweenProperty::Position, 2)
ZD_TWEEN(moveLocal, Vector3, TweenProperty::LocalPosition, -1)
ZD_TWEEN(moveLocalX, float, TweenProperty::LocalPosition, 0)
ZD_TWEEN(moveLocalY, float, TweenProperty::LocalPosition, 1)
ZD_TWEEN(moveLocalZ, float, TweenProperty::LocalPosition, 2)
ZD_TWEEN(scale, Vector3, TweenProperty::LocalScale, -1)
ZD_TWEEN(rotate, Vector3, TweenProperty::Rotation, -1)
ZD_TWEEN(rotateLocal, Vector3, TweenProperty::LocalRotation, -1)
#undef ZD_TWEEN

TweenHandle Tween::value(GameObject* go, float from, float to, float time, std::function<void(float)> update) {
    // The transform is not changed; it ties the tween to the object, so the updates stop when the
    // object is gone or its tweens are cancelled.
    Transform* t = targetOf(go);
    auto s = std::make_shared<TweenState>();
    s->target = t;
    s->property = TweenProperty::Value;
    // The number travels in x, which apply() passes to update.
    s->from = {from, 0, 0};
    s->to = {to, 0, 0};
    s->update = std::move(update);
    return begin(std::move(s), time);
}

void Tween::cancel(GameObject* go) {
    // Unlike starting a tween, cancelling on a null object is allowed and does nothing.
    if (!go) return;
    if (auto* m = Engine::current().module<Tweens>()) m->cancel(*go);
}

bool Tween::isTweening(GameObject* go) {
    auto* m = Engine::current().module<Tweens>();
    return go && go->alive() && m && m->isTweening(*go);
}

}  // namespace zd
