// The player's move order in a raid's strategic view: the camera panned over a spot and a tap on the ground
// there, and the hero's walk to it.
#pragma once

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/TestEngine.h"
#include <algorithm>

#include "combat/MoveCamera.h"
#include "combat/Stats.h"
#include "raid/AdministratorRansak.h"

namespace zd::testing {

inline void tapGround(TestEngine& t, Vector3 at) {
    // Panned as near over the spot as the camera's bounds let it come.
    const MoveCamera& bounds = *AdministratorRansak::admin->CameraStr->GetComponent<MoveCamera>();
    AdministratorRansak::admin->CameraStr->transform()->setPosition(
        {std::clamp(at.x - 20, bounds.xMin, bounds.xMax), 26, std::clamp(at.z + 14, bounds.zMin, bounds.zMax)});
    t.step();
    const Vector3 p = Camera::main()->WorldToScreenPoint(at);
    Input::touchDown(0, {p.x, p.y});
    t.step();
    Input::touchUp(0);
    t.step(2);
}

// The first tap after a panel closes is no order, so the player taps again when the banner does not show.
inline void orderAt(TestEngine& t, Vector3 at) {
    const Transform& post = *AdministratorRansak::playerStats->number;
    tapGround(t, at);
    if (Vector3::Distance(post.position(), at) > 0.5f) tapGround(t, at);
}

// Fails the test when the hero does not come within 1.5 of the spot in `limit` seconds.
inline void walkTo(TestEngine& t, Vector3 at, double limit = 30) {
    orderAt(t, at);
    Transform* hero = AdministratorRansak::admin->PlayerB->transform();
    ASSERT_TRUE(t.runUntil([&] { return Vector3::Distance(hero->position(), at) < 1.5f; }, limit))
        << "the hero stands at " << hero->position().x << ", " << hero->position().z << ", sent to "
        << AdministratorRansak::playerStats->number->position().x << ", "
        << AdministratorRansak::playerStats->number->position().z << (AdministratorRansak::In ? ", inside" : "");
}

}  // namespace zd::testing
