// The dropdown's choice and its caption.
#include "platform/Dropdown.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Content sets the starting index as "value", without running the bindings.
struct DropdownFields {
    // Forming the pointer here, inside the friend struct, lets the registration reach the private
    // index.
    static int Dropdown::*value() { return &Dropdown::value_; }
};

ZD_REGISTER(Dropdown) {
    ZD_BASE(UIElement);
    ZD_FIELD(interactable);
    ZD_FIELD(options);
    ZD_FIELD(captionText);
    ZD_FIELD(onValueChanged);
    t.field("value", DropdownFields::value());
}

// With three options 7 becomes 2 and -1 becomes 0; an empty list returns early, as its upper bound
// would be -1.
int Dropdown::clamp(int v) const { return options.empty() ? 0 : Mathf::Clamp(v, 0, int(options.size()) - 1); }

void Dropdown::setValue(int v) {
    v = clamp(v);
    // Compared after clamping: with three options and 2 chosen, setValue(9) changes nothing and
    // runs no bindings.
    if (v == value_) return;
    SetValueWithoutNotify(v);
    onValueChanged.Invoke(*this, value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = clamp(v);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Clamped again because options is public and may have shrunk since value_ was set.
    if (Text* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options[std::size_t(clamp(value_))];
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::choose(int index) {
    if (!expanded_) return;
    // Closed first, so a binding that calls Show() keeps the list open.
    Hide();
    setValue(index);
}

void Dropdown::OnDisable() {
    expanded_ = false;
    UIElement::OnDisable();
}

}  // namespace zd
