// The hero at a place of a raid map: whether a collider entering or leaving the place's trigger is the hero's
// own body (not its sight zone, nor any other unit's).
#pragma once

namespace zd {
class Collider;
}

bool isHero(const zd::Collider& other);
