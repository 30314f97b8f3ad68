// What the field projectiles share in flight: the launch distance their arc is measured against, the arc
// itself, and the frame step that holds them while the game is paused, removes one whose target has gone,
// and drops any other fault.
#pragma once

#include <utility>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace flight {

// A target nearer than 3 counts as 6 away, so a close shot flies flat.
float launchDistance(float distance);

// How far above the target an arcing shot aims when it has `r` of its launch distance still to go: high
// early in the flight, down onto the target at the end.
float arcRaise(float height, float r);

// One frame of flight. A shot whose target has gone has nothing to fly to and goes; a paused game holds it.
template <class Step>
void frame(zd::Component& self, const zd::Ref<zd::Transform>& target, Step&& step) {
    if (!target) {
        zd::Destroy(self.gameObject());
        return;
    }
    if (zd::Time::timeScale == 0) return;
    try {
        std::forward<Step>(step)();
    } catch (...) {
        // A shot that cannot fly this frame tries again the next.
    }
}

// The most a shot of this speed moves in one frame: the fixed step's share, whatever the frame time.
inline float stepLength(float speed) {
    return speed * zd::Time::fixedDeltaTime;
}

}  // namespace flight
