// Working the interface by name, for the headless player and tests.
#include "platform/UI.h"

#include <stdexcept>

namespace zd {

GameObject* UI::find(const std::string& pathOrName) {
    // Without a slash this is npos, so `first` takes the whole text and is matched as a bare name;
    // "Canvas/Pause/Resume" gives "Canvas" here and "Pause/Resume" for the search below it.
    const std::size_t slash = pathOrName.find('/');
    const std::string first = pathOrName.substr(0, slash);
    // A whole path from a root names its object even where a deeper object carries the root's name (the
    // city's castle and its panel, Canvas/Castle), so every path a screen lists can be tapped.
    GameObject* found = nullptr;
    GameObject* whole = nullptr;
    bool several = false, severalWhole = false;
    for (auto& go : Engine::current().objects()) {
        if (!go->activeInHierarchy() || go->name != first) continue;
        GameObject* candidate = go.get();
        if (slash != std::string::npos) {
            Transform* t = go->transform()->Find(pathOrName.substr(slash + 1));
            candidate = t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
        }
        if (!candidate) continue;
        if (!go->transform()->parent()) {
            // Candidates are compared by pointer, so reaching the same object twice is not an
            // ambiguity.
            severalWhole = severalWhole || (whole && whole != candidate);
            whole = candidate;
        }
        several = several || (found && found != candidate);
        found = candidate;
    }
    // Two different root matches also set `several`, since each is recorded in `found` too, so
    // that case falls through to the throw.
    if (whole && !severalWhole) return whole;
    if (several) throw std::invalid_argument("more than one object is '" + pathOrName + "'");
    return found;
}

Vector2 UI::centre(const GameObject& go) { return screenRectOf(*go.transform()).center(); }

bool UI::press(GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    GameObject* target = EventSystem::pressTarget(&go);
    if (!target) return false;
    EventSystem::current().press(EventSystem::kManualPointer, *target, centre(go));
    return true;
}

bool UI::release(GameObject& go) {
    EventSystem& events = EventSystem::current();
    if (!events.pressed(EventSystem::kManualPointer)) return false;
    // An inactive `go` gives a null `over`, yet the release still goes through, so the pointer
    // does not stay held.
    GameObject* over = go.activeInHierarchy() ? EventSystem::pressTarget(&go) : nullptr;
    events.release(EventSystem::kManualPointer, centre(go), over);
    return true;
}

// When the press fails the release is skipped, which leaves a manual press made earlier still
// held.
bool UI::tap(GameObject& go) { return press(go) && release(go); }

bool UI::tap(Button& button) {
    // Worked out before the tap, because the click's own handlers may disable the button or hide
    // its panel.
    const bool clicks = button.isActiveAndEnabled() && button.interactable &&
                        EventSystem::pressTarget(button.gameObject()) == button.gameObject();
    // The tap goes out even when `clicks` is false, as another object may be the press target.
    tap(*button.gameObject());
    return clicks;
}

bool UI::choose(Dropdown& dropdown, int index) {
    if (!dropdown.isActiveAndEnabled() || !dropdown.interactable) return false;
    tap(*dropdown.gameObject());
    dropdown.choose(index);
    return true;
}

}  // namespace zd
