// What a control does when it is used: calls of registered methods that content binds (a button's click, a
// dropdown's new value), and listeners that code adds. In content a binding names the object by path, the
// component by its type (optional: the first component that has the method) and the method, with an optional
// whole-number argument:
//
//   "onClick": [{"target": "Menu", "component": "MenuAdmin", "method": "showGuiMenu2"},
//               {"target": "Canvas/Lang/B3", "method": "saveLanguage", "arg": 3}]
//
// An unknown object, component or method, or an argument the method does not take, is a content error.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/TypeRegistry.h"

namespace zd {

struct UIBinding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    std::optional<int> arg;
};

class UIEvent {
public:
    // An event that passes a value (a dropdown's new index) hands it to int methods bound without an argument.
    enum class Passes { Nothing, Value };
    explicit UIEvent(Passes passes = Passes::Nothing) : passes_(passes) {}

    bool passesValue() const { return passes_ == Passes::Value; }

    // Binds a registered method of a component; std::invalid_argument when the method is unknown or its
    // argument does not fit.
    void bind(Component& target, const std::string& method, std::optional<int> arg = std::nullopt);
    void AddListener(std::function<void()> f);
    void AddListener(std::function<void(int)> f);
    // The listeners code added; content's bindings stay, as in the game's engine.
    void RemoveAllListeners() { listeners_.clear(); }
    const std::vector<UIBinding>& bindings() const { return bindings_; }

    // Runs every binding, then every listener, each guarded: a fault is logged against `owner` (or the
    // binding's target) and the rest still run. A binding whose target is gone is a fault too.
    void Invoke(const Component& owner, int value = 0) const;

    // The method of `type` (or a base) with that name that fits the argument, or a reason why none does.
    static const MethodInfo* findMethod(const TypeInfo& type, const std::string& name, bool hasArg, bool passesValue,
                                        std::string* why);

private:
    friend struct FieldCodec<UIEvent>;
    Passes passes_;
    std::vector<UIBinding> bindings_;
    std::vector<std::function<void(int)>> listeners_;
};

template <>
struct FieldCodec<UIEvent> {
    static void read(const Json& j, UIEvent& v, LoadContext& ctx);
};

}  // namespace zd
