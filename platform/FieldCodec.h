// How content values become field values: numbers, texts, vectors, colours, lists, references to objects
// and components by path, and named assets. A wrong value is a ContentError naming the file and the place.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Where a value is being read: the file, the JSON pointer inside it, and the objects paths resolve against.
class LoadContext {
public:
    LoadContext(AssetStore& assets, std::string file) : assets_(assets), file_(std::move(file)) {}
    virtual ~LoadContext() = default;

    AssetStore& assets() { return assets_; }
    const std::string& file() const { return file_; }
    // An object by its path of names from a root of the scene or template ("Canvas/Pause/Text").
    virtual GameObject* object(const std::string& path) = 0;

    [[noreturn]] void fail(const std::string& message) const;
    // Scopes the JSON pointer for error messages.
    struct At {
        At(LoadContext& c, const std::string& segment) : ctx(c), size(c.pointer_.size()) {
            c.pointer_ += '/';
            c.pointer_ += segment;
        }
        ~At() { ctx.pointer_.resize(size); }
        LoadContext& ctx;
        std::size_t size;
    };

protected:
    const std::string& pointer() const { return pointer_; }
    void setPointer(std::string p) { pointer_ = std::move(p); }

private:
    AssetStore& assets_;
    std::string file_;
    std::string pointer_;
};

namespace detail {
inline float number(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    return j.get<float>();
}
template <int N>
void numbers(const Json& j, LoadContext& ctx, float (&out)[N], int minimum = N) {
    if (!j.is_array() || int(j.size()) < minimum || int(j.size()) > N)
        ctx.fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < int(j.size()); ++i) out[i] = number(j[std::size_t(i)], ctx);
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected true or false");
        v = j.get<bool>();
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
    static void read(const Json& j, F& v, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected a whole number");
        v = j.get<F>();
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_enum_v<F>>> {
    static void read(const Json& j, F& v, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected the whole number of an enumeration value");
        v = F(j.get<int>());
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void read(const Json& j, F& v, LoadContext& ctx) {
        if (!j.is_number()) ctx.fail("expected a number");
        v = j.get<F>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a text");
        v = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vector2> {
    static void read(const Json& j, Vector2& v, LoadContext& ctx) {
        float a[2];
        detail::numbers(j, ctx, a);
        v = {a[0], a[1]};
    }
};

template <>
struct FieldCodec<Vector3> {
    static void read(const Json& j, Vector3& v, LoadContext& ctx) {
        float a[3];
        detail::numbers(j, ctx, a);
        v = {a[0], a[1], a[2]};
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static void read(const Json& j, Quaternion& v, LoadContext& ctx) {
        float a[3];
        detail::numbers(j, ctx, a);
        v = Quaternion::Euler(a[0], a[1], a[2]);
    }
};

// Colours are written as [r, g, b] or [r, g, b, a] in bytes 0..255.
template <>
struct FieldCodec<Color> {
    static void read(const Json& j, Color& v, LoadContext& ctx) {
        float a[4] = {0, 0, 0, 255};
        detail::numbers(j, ctx, a, 3);
        for (float c : a)
            if (c < 0 || c > 255) ctx.fail("colour channels go from 0 to 255");
        v = Color::bytes(int(a[0]), int(a[1]), int(a[2]), int(a[3]));
    }
};

template <class F>
struct FieldCodec<std::vector<F>> {
    static void read(const Json& j, std::vector<F>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list");
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::At at(ctx, std::to_string(i));
            FieldCodec<F>::read(j[i], v[i], ctx);
        }
    }
};

// A reference to an object, a component (the first of its type on the object at the path, or "Path#N" for
// the Nth) or a named asset; null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.fail("expected a path or a name");
        const std::string s = j.get<std::string>();
        if constexpr (std::is_base_of_v<Asset, T>) {
            try {
                v = ctx.assets().get<T>(s);
            } catch (const ContentError& e) {
                ctx.fail(e.what());
            }
        } else if constexpr (std::is_same_v<T, GameObject>) {
            v = ctx.object(s);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "references are to objects, components or assets");
            std::string path = s;
            std::size_t nth = 0;
            if (auto hash = s.rfind('#'); hash != std::string::npos) {
                path = s.substr(0, hash);
                try {
                    nth = std::stoul(s.substr(hash + 1));
                } catch (const std::exception&) {
                    ctx.fail("bad component index in '" + s + "'");
                }
            }
            GameObject* go = ctx.object(path);
            auto all = go->template GetComponents<T>();
            if (nth >= all.size())
                ctx.fail("'" + path + "' has no " + typeOf<T>().name + (nth ? " #" + std::to_string(nth) : ""));
            v = all[nth];
        }
    }
};

}  // namespace zd
