// The world services every engine carries, in the order the frame calls them.
#include "platform/Engine.h"

#include "platform/Adverts.h"
#include "platform/Animator.h"
#include "platform/AssetLoader.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Tween.h"

namespace zd {

void installModules(Engine& engine) {
    engine.addModule(std::make_unique<InputModule>());   // first: this frame's touches
    engine.addModule(std::make_unique<EventSystem>());   // then their presses and releases
    engine.addModule(std::make_unique<Localization>());   // start of frame: ready after its first frame
    engine.addModule(std::make_unique<MainThread>());     // start of frame: due completions, other threads' posts
    engine.addModule(std::make_unique<AssetLoader>());
    engine.addModule(std::make_unique<Adverts>());
    engine.addModule(std::make_unique<Device>());
    engine.addModule(std::make_unique<Physics>());      // fixed steps: bodies, contacts, their events
    engine.addModule(std::make_unique<Navigation>());   // after Update: agents walk
    engine.addModule(std::make_unique<AudioRecord>());
    engine.addModule(std::make_unique<Tweens>());         // animation phase, before the animators
    engine.addModule(std::make_unique<AnimatorSystem>());
    engine.addModule(std::make_unique<RenderWorld>());
}

}  // namespace zd
