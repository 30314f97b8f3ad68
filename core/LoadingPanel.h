// The loading panel that every scene change shows: one of the controller's pictures, and the load's progress
// as a whole percentage, written from the frame the load starts until the next scene takes over.
// A controller that can be paused sets the time scale back to 1 before it calls loadLevel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Text.h"

namespace LoadingPanel {

// The load's progress as a share of its reading (0 to 0.9), clamped to 0..1, times 100.
float percent(float progress);
// A percentage as the panel writes it: rounded with a half to the even neighbour, whole, then "%".
std::string percentText(float percent);

// Hides the panel the launch came from and shows the loading panel, its image on a picture drawn at random.
void show(zd::GameObject& from, zd::GameObject& panel, const std::vector<zd::Ref<zd::Sprite>>& pictures);
// The same over a launching panel that closes by itself.
void show(zd::GameObject& panel, const std::vector<zd::Ref<zd::Sprite>>& pictures);

// Starts the load of the scene and writes its percentage to `text` at once and then every frame until the
// load is done. Started as a timed sequence of the launching controller, it goes with the old scene.
zd::Routine loadLevel(std::string levelString, zd::Ref<zd::Text> text);

// The last load started (the headless player and the tests read which scene it is).
inline std::shared_ptr<zd::AsyncOperation> lastLoad;

}  // namespace LoadingPanel
