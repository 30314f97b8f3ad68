// A world service (physics, navigation, input, tweens, ...) that the engine's frame calls at fixed points.
#pragma once

#include <string>

namespace zd {

struct BuiltObjects;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void beginFrame() {}     // input events drained
    virtual void fixedStep() {}      // after FixedUpdate: the physics step and its contact events
    virtual void afterUpdate() {}    // after Update: agents move
    virtual void animate() {}        // after timed sequences: tweens, animators
    virtual void render() {}         // after LateUpdate: cameras, visibility notices
    virtual void sceneUnloaded() {}  // the old scene's objects are gone
    // The new scene's objects are built, before any of them comes to life.
    virtual void sceneLoading(const std::string& /*scene*/, const BuiltObjects& /*built*/) {}
};

}  // namespace zd
