// The hero's walk by the on-screen stick, shared by the hero's controls of every scene family: the camera pivot
// turned by the touch field, the heading taken from the stick and the camera, the body turned smoothly toward
// it, the hero moved, the animation bools, and the footsteps.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Math.h"

namespace zd {
class Animator;
class AudioSource;
class TouchField;
class Transform;
}  // namespace zd

namespace HeroWalk {

constexpr float kStickDeadLength = 0.4f;  // a shorter push leaves the hero standing
constexpr float kBackStick = -0.4f;       // this far down or more, the hero walks backwards

// The camera pivot turns about the vertical axis by the field's horizontal drag.
void turnCamera(zd::Transform& camera, const zd::TouchField* field);

// What a step of the walk leaves in the control's fields.
struct Heading {
    float& faceAngle;
    float& smoothAngle;
    float& smoothVelocity;
    zd::Vector3& moveDirection;
};
// Heads the way the stick points as seen from the camera (plus `backAngle` for the body), turns the body
// toward it over 0.1 s and moves the hero's object at `velocity` for this frame.
void step(zd::Transform& self, zd::Transform& character, const zd::Transform& camera, float horizontal, float vertical,
          float velocity, float backAngle, Heading heading);

// Switches `animation` on and the others of `animations` off; nothing when it is on already.
void changeAnimation(zd::Animator* animator, const std::vector<std::string>& animations, const std::string& animation);

// One of the footstep clips, drawn at random, at volume 0.2.
void footstep(zd::AudioSource* source, const std::vector<zd::Ref<zd::AudioClip>>& steps);

}  // namespace HeroWalk
