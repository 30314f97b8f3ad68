// What the engine knows of a component class: its content name, fields, methods and per-frame callbacks.
// Registration itself is in TypeRegistry.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"

namespace zd {

using Json = nlohmann::json;
class LoadContext;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> set;
};

struct MethodInfo {
    std::string name;
    Component::Method call = nullptr;              // void()
    void (Component::*callInt)(int) = nullptr;     // void(int), for buttons with an argument
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;   // empty for abstract classes
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Which per-frame callbacks the class overrides, so the engine calls only those.
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
    // Whether it overrides OnPointerDown or OnPointerUp: such an object takes the presses of the UI under it.
    bool hasPointerHandler = false;
    // Which contact callbacks it overrides, so the physics step hands each event only to those.
    bool hasTriggerEnter = false, hasTriggerStay = false, hasTriggerExit = false, hasCollisionEnter = false;

    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
    const MethodInfo* method(Component::Method m) const;
    bool derivesFrom(const TypeInfo& other) const;
};

// Classes registered by content name.
namespace TypeRegistry {
const TypeInfo* find(const std::string& name);
void add(TypeInfo& info);
std::string readableName(const std::type_info& t);
}  // namespace TypeRegistry

template <class T>
TypeInfo& mutableTypeOf() {
    static TypeInfo info = [] {
        TypeInfo i;
        i.name = TypeRegistry::readableName(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            i.create = [] { return std::unique_ptr<Component>(new T()); };
        i.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        i.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        i.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        i.hasPointerHandler = !std::is_same_v<decltype(&T::OnPointerDown), void (Component::*)()> ||
                              !std::is_same_v<decltype(&T::OnPointerUp), void (Component::*)()>;
        i.hasTriggerEnter = !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
        i.hasTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
        i.hasTriggerExit = !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;
        i.hasCollisionEnter = !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)>;
        return i;
    }();
    return info;
}

template <class T>
const TypeInfo& typeOf() {
    return mutableTypeOf<T>();
}

}  // namespace zd
