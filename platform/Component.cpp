// Component state changes and invocations, passed on to the engine.
#include "platform/Component.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Forwards a component's state changes, delayed calls and coroutines to the running engine and its
// scheduler. Calls by name are first resolved to a method pointer through the type's registered
// methods, then take the same path as calls by pointer. Scheduling, cancelling and coroutine calls
// therefore need a current engine.
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Unlike transform() and CompareTag(), this and tag() require an attached object.
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }

void Component::setEnabled(bool on) {
    // The engine handles the change only for an active object; otherwise just the flag is stored,
    // and it counts once the object is active.
    if (gameObject_ && Engine::running() && gameObject_->activeInHierarchy())
        Engine::current().setEnabled(*this, on);
    else
        enabled_ = on;
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::invokeMethod(Method m, double first, double period) {
    Engine::current().scheduler().invoke(*this, m, first, period);
}
void Component::cancelMethod(Method m) { Engine::current().scheduler().cancel(*this, m); }
bool Component::invokingMethod(Method m) const { return Scheduler::pending(*this, m); }

namespace {
Component::Method named(const Component& c, const std::string& method) {
    const MethodInfo* info = c.type().method(method);
    // An unknown name throws, even when only cancelling or asking whether a call is pending.
    if (!info || !info->call) throw std::invalid_argument("no method '" + method + "' on " + c.type().name);
    return info->call;
}
}  // namespace

// The period of -1 marks a single call, as in the pointer overload.
void Component::invoke(const std::string& method, double delay) { invokeMethod(named(*this, method), delay, -1); }
void Component::invokeRepeating(const std::string& method, double first, double period) {
    invokeMethod(named(*this, method), first, period);
}
void Component::cancelInvoke(const std::string& method) { cancelMethod(named(*this, method)); }
// A null method stands for every pending invocation of this component.
void Component::cancelInvoke() { cancelMethod(nullptr); }
bool Component::isInvoking(const std::string& method) const { return invokingMethod(named(*this, method)); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::current().scheduler().start(*this, std::move(routine));
}
void Component::StopAllCoroutines() { Engine::current().scheduler().stopAll(*this); }

}  // namespace zd
