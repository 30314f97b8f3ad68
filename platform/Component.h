// A component: the unit of game behaviour, attached to a GameObject and called by the engine at fixed moments.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;
struct Invocation;

class Component : public Object {
public:
    using Method = void (Component::*)();

    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const TypeInfo& type() const { return *type_; }
    // The object's name, for messages.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Delayed invocation of one of this component's methods, on game time.
    template <class T>
    void invoke(void (T::*m)(), double delay) {
        invokeMethod(static_cast<Method>(m), delay, -1);
    }
    template <class T>
    void invokeRepeating(void (T::*m)(), double first, double period) {
        invokeMethod(static_cast<Method>(m), first, period);
    }
    template <class T>
    void cancelInvoke(void (T::*m)()) {
        cancelMethod(static_cast<Method>(m));
    }
    template <class T>
    bool isInvoking(void (T::*m)()) const {
        return invokingMethod(static_cast<Method>(m));
    }
    // By registered name, as content and the game's own calls by name do.
    void invoke(const std::string& method, double delay);
    void invokeRepeating(const std::string& method, double first, double period);
    void cancelInvoke(const std::string& method);
    void cancelInvoke();  // every pending invocation of this component
    bool isInvoking(const std::string& method) const;

    // Starts a timed sequence hosted by this component; it runs at once up to its first wait. Keep the handle
    // where a later step may need to stop it.
    RoutineHandle StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Engine callbacks. Names follow the game's engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;
    void invokeMethod(Method m, double first, double period);
    void cancelMethod(Method m);
    bool invokingMethod(Method m) const;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;         // OnEnable called and OnDisable not yet
    bool destroyQueued_ = false;
    int slots_[4] = {-1, -1, -1, -1};   // places in the engine's per-frame lists
    std::vector<std::shared_ptr<Invocation>> invocations_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Components that the game writes derive from Behaviour, as in the game's engine.
class Behaviour : public Component {};
using MonoBehaviour = Behaviour;

}  // namespace zd
