// A control is what the interface would route a press to: an active object with a live pointer handler.
#include "app/Controls.h"

#include "platform/Engine.h"
#include "platform/UI.h"

namespace zd::app {

namespace {

// Walks the running engine's objects in order and keeps those that are active in the hierarchy and
// hold a live pointer handler, each with its path and a word for its kind. A null kind tells
// controls() to leave the object out.
const char* controlKind(const GameObject& go) {
    bool live = false;
    for (auto& c : go.components())
        if (c->type().hasPointerHandler && c->isActiveAndEnabled()) live = true;
    if (!live) return nullptr;
    // An enabled Button names the object first; a disabled one falls through, so the word comes
    // from whatever else the object carries.
    if (auto* b = go.GetComponent<Button>(); b && b->isActiveAndEnabled())
        return b->interactable ? "button" : "button, not interactable";
    if (go.GetComponent<Dropdown>()) return "dropdown";
    if (go.GetComponent<Joystick>()) return "stick";
    if (go.GetComponent<TouchField>()) return "touch field";
    if (!go.GetComponent<UIElement>()) return "scene object";
    return "press and hold";
}

}  // namespace

std::string pathOf(const GameObject& go) {
    std::string p = go.name;
    for (Transform* t = go.transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

std::vector<Control> controls() {
    std::vector<Control> found;
    for (auto& go : Engine::current().objects()) {
        if (!go->activeInHierarchy()) continue;
        if (const char* kind = controlKind(*go)) found.push_back({go.get(), pathOf(*go), kind});
    }
    return found;
}

}  // namespace zd::app
