// The type registry: each component class names itself, its fields and its methods for content,
// buttons, animation events and invocations by name. One registration list next to each class:
//
//   ZD_REGISTER(Music) {
//       ZD_FIELD(songs);
//       ZD_METHOD(PlayMusic);
//   }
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
        return i;
    }();
    return info;
}

template <class T>
const TypeInfo& typeOf() {
    return mutableTypeOf<T>();
}

// How content sets a field of type F (specialised in FieldCodec.h).
template <class F, class Enable = void>
struct FieldCodec;

template <class T>
class TypeBuilder {
public:
    using Self = T;
    explicit TypeBuilder(const char* name) : info_(mutableTypeOf<T>()) { info_.name = name; }

    template <class B>
    void base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &typeOf<B>();
    }
    template <class F>
    void field(const char* name, F T::*member) {
        info_.fields.push_back({name, [member](Component& c, const Json& j, LoadContext& ctx) {
                                    FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
                                }});
    }
    template <class C>
    void method(const char* name, void (C::*m)()) {
        info_.methods.push_back({name, static_cast<Component::Method>(static_cast<void (T::*)()>(m)), nullptr});
    }
    template <class C>
    void method(const char* name, void (C::*m)(int)) {
        info_.methods.push_back(
            {name, nullptr, static_cast<void (Component::*)(int)>(static_cast<void (T::*)(int)>(m))});
    }
    void run(void (*body)(TypeBuilder&)) {
        body(*this);
        TypeRegistry::add(info_);
    }

private:
    TypeInfo& info_;
};

}  // namespace zd

#define ZD_REGISTER(T)                                                                                 \
    static void zdRegister_##T(::zd::TypeBuilder<T>& t);                                             \
    [[maybe_unused]] static const bool zdRegistered_##T = (::zd::TypeBuilder<T>(#T).run(zdRegister_##T), true); \
    static void zdRegister_##T([[maybe_unused]] ::zd::TypeBuilder<T>& t)

#define ZD_FIELD(name) t.field(#name, &std::remove_reference_t<decltype(t)>::Self::name)
#define ZD_METHOD(name) t.method(#name, &std::remove_reference_t<decltype(t)>::Self::name)
#define ZD_BASE(B) t.template base<B>()

// The codecs that field() instantiates.
#include "platform/FieldCodec.h"  // IWYU pragma: export
