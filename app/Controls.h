// What a tap can reach on the running scene: the controls `screen` lists, each by the path `tap` takes, so a
// test that plays action by action sees what a player would.
#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace zd::app {

struct Control {
    GameObject* object;
    std::string path;   // from its root, as `tap` finds it
    const char* kind;   // "button", "button, not interactable", "dropdown", "stick", "touch field",
                        // "scene object", "press and hold"
};

// The active objects whose live components take presses, in the scene's order.
std::vector<Control> controls();

// An object's path of names from its root.
std::string pathOf(const GameObject& go);

}  // namespace zd::app
