// Binding controls to registered methods, from content and from code, and running them guarded.
#include "platform/UIEvent.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/FieldCodec.h"

namespace zd {

// Turns a component and a method name into a stored binding and later runs it. Content, through
// the codec, and code, through bind(), both resolve the name with findMethod, so each stored
// method fits its argument. findMethod takes the nearest void() and void(int) methods of that name
// up the base chain: a given argument needs the int one; otherwise the plain one wins, and the int
// one serves only if the event passes a value. Invoke relies on that choice when it picks the
// pointer to call.
const MethodInfo* UIEvent::findMethod(const TypeInfo& type, const std::string& name, bool hasArg, bool passesValue,
                                      std::string* why) {
    const MethodInfo* plain = nullptr;
    const MethodInfo* withInt = nullptr;
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == name) {
                if (m.call && !plain) plain = &m;
                if (m.callInt && !withInt) withInt = &m;
            }
    // `why` may be null, for callers that only ask whether a method exists, as the codec does
    // while searching components.
    auto fail = [&](const std::string& reason) -> const MethodInfo* {
        if (why) *why = reason;
        return nullptr;
    };
    if (!plain && !withInt) return fail(type.name + " has no method '" + name + "'");
    if (hasArg) return withInt ? withInt : fail(type.name + "." + name + " takes no argument");
    if (plain) return plain;
    if (passesValue) return withInt;
    return fail(type.name + "." + name + " needs an \"arg\"");
}

void UIEvent::bind(Component& target, const std::string& method, std::optional<int> arg) {
    std::string why;
    const MethodInfo* m = findMethod(target.type(), method, arg.has_value(), passesValue(), &why);
    if (!m) throw std::invalid_argument(why);
    // The method pointer refers into the type's own method list, so registration must be finished
    // before anything is bound; the Ref lets Invoke notice a target that has gone.
    bindings_.push_back({Ref<Component>(&target), m, arg});
}

void UIEvent::AddListener(std::function<void()> f) {
    // Wrapped to ignore the value, so both kinds of listener share one list and run in the order
    // they were added.
    listeners_.push_back([f = std::move(f)](int) { f(); });
}

void UIEvent::AddListener(std::function<void(int)> f) { listeners_.push_back(std::move(f)); }

void UIEvent::Invoke(const Component& owner, int value) const {
    Engine& engine = Engine::current();
    // Copies, so a handler may rebind or add listeners while the event runs.
    const std::vector<UIBinding> bindings = bindings_;
    const auto listeners = listeners_;
    for (const UIBinding& b : bindings) {
        Component* c = b.target.get();
        if (!c) {
            // Thrown inside guarded() so that it is logged like any other fault, against the owner
            // since no target is left, and the loop goes on.
            engine.guarded(owner, b.method->name.c_str(), [] {
                throw MissingReference("the bound component is gone");
            });
            continue;
        }
        engine.guarded(*c, b.method->name.c_str(), [&] {
            // A bound argument beats the event's value: with "arg": 3 the method gets 3 even if
            // the dropdown passes 1; without it the method gets 1.
            if (b.method->call && !b.arg)
                (c->*b.method->call)();
            else
                (c->*b.method->callInt)(b.arg ? *b.arg : value);
        });
    }
    for (const auto& f : listeners) engine.guarded(owner, "listener", [&] { f(value); });
}

void FieldCodec<UIEvent>::read(const Json& j, UIEvent& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list of bindings");
    // Reading replaces earlier bindings, including those made by bind(), but leaves the listeners
    // alone.
    v.bindings_.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::At at(ctx, std::to_string(i));
        const Json& b = j[i];
        if (!b.is_object()) ctx.fail("expected a binding {\"target\", \"method\"}");
        for (auto& [key, value] : b.items())
            if (key != "target" && key != "component" && key != "method" && key != "arg")
                ctx.fail("unknown key '" + key + "'");
        auto text = [&](const char* key) {
            LoadContext::At atKey(ctx, key);
            std::string s;
            // A missing key is read as a null value, so the string codec decides what happens,
            // under that key's context.
            FieldCodec<std::string>::read(b.contains(key) ? b[key] : Json(), s, ctx);
            return s;
        };
        const std::string path = text("target");
        const std::string name = text("method");
        // Optional, so that a written argument of 0 stays distinct from none at all.
        std::optional<int> arg;
        if (b.contains("arg")) {
            LoadContext::At atKey(ctx, "arg");
            int a = 0;
            FieldCodec<int>::read(b["arg"], a, ctx);
            arg = a;
        }
        GameObject* go = nullptr;
        {
            LoadContext::At atKey(ctx, "target");
            go = ctx.object(path);
        }
        Component* target = nullptr;
        const MethodInfo* method = nullptr;
        std::string why;
        if (b.contains("component")) {
            const std::string typeName = text("component");
            LoadContext::At atKey(ctx, "component");
            const TypeInfo* type = TypeRegistry::find(typeName);
            if (!type) ctx.fail("unknown component '" + typeName + "'");
            for (auto& c : go->components())
                if (c->type().derivesFrom(*type)) {
                    target = c.get();
                    break;
                }
            if (!target) ctx.fail("'" + path + "' has no " + typeName);
        } else {
            // The first component that has a method of that name.
            for (auto& c : go->components())
                if (UIEvent::findMethod(c->type(), name, false, true, nullptr) ||
                    UIEvent::findMethod(c->type(), name, true, false, nullptr)) {
                    target = c.get();
                    break;
                }
            LoadContext::At atKey(ctx, "method");
            if (!target) ctx.fail("no component of '" + path + "' has a method '" + name + "'");
        }
        {
            LoadContext::At atKey(ctx, "method");
            method = UIEvent::findMethod(target->type(), name, arg.has_value(), v.passesValue(), &why);
            if (!method) ctx.fail(why);
        }
        v.bindings_.push_back({Ref<Component>(target), method, arg});
    }
}

}  // namespace zd
