// A dropdown: a caption showing the chosen option; a click opens the list, choosing an option closes it and,
// when the choice changed, runs the bindings with the new index.
#pragma once

#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/UIElement.h"
#include "platform/UIEvent.h"

namespace zd {

class Dropdown : public UIElement {
public:
    bool interactable = true;
    std::vector<std::string> options;
    Ref<Text> captionText;
    UIEvent onValueChanged{UIEvent::Passes::Value};

    int value() const { return value_; }
    // Held inside the options (0 when there are none); the bindings run only when the index changes.
    void setValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();

    bool expanded() const { return expanded_; }
    void Show() { expanded_ = interactable; }
    void Hide() { expanded_ = false; }
    // An option tapped in the open list.
    void choose(int index);

    bool clickable() const override { return interactable; }
    void pointerClick() override { Show(); }
    // It takes the presses aimed at it, like a button.
    void OnPointerDown() override {}
    void OnPointerUp() override {}
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    friend struct DropdownFields;
    int clamp(int v) const;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace zd
