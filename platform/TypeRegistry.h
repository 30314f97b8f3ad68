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

#include "platform/TypeInfo.h"

namespace zd {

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
