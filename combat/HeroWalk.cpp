// The hero's walk by the stick and the touch field.
#include "combat/HeroWalk.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/TouchField.h"
#include "platform/Transform.h"

using namespace zd;

namespace HeroWalk {

namespace {
// Degrees of camera turn for each unit of horizontal drag, 0.32: a drag of 10 units in a frame
// turns the pivot by 3.2 degrees.
constexpr float kDragDegrees = 4 * 0.08f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void turnCamera(Transform& camera, const TouchField* field) {
    if (field) camera.Rotate({0, field->TouchDist().x * kDragDegrees, 0}, Space::World);
}

// `h` is passed by value, but its members are references, so each assignment lands in the caller's
// own fields.
void step(Transform& self, Transform& character, const Transform& camera, float horizontal, float vertical,
          float velocity, float backAngle, Heading h) {
    // The horizontal part comes first in atan2, so 0 degrees is straight ahead and angles grow to
    // the right: a stick at (1, 0) gives 90, and with the camera at 30 the heading is 120.
    h.faceAngle = std::atan2(horizontal, vertical) * kRadToDeg + camera.eulerAngles().y;
    // `smoothVelocity` carries the turning speed from one frame to the next, so the caller must
    // keep it between calls.
    h.smoothAngle = Mathf::SmoothDampAngle(character.eulerAngles().y, h.faceAngle + backAngle, h.smoothVelocity, 0.1f,
                                           Time::deltaTime);
    character.setEulerAngles({0, h.smoothAngle, 0});
    // Taken from `faceAngle`, not `smoothAngle`: the hero travels along the stick at once while
    // the body is still turning, and `backAngle` never alters the path.
    h.moveDirection = Quaternion::Euler(0, h.faceAngle, 0) * Vector3::forward();
    self.Translate(h.moveDirection * velocity * Time::deltaTime, Space::World);
}

void changeAnimation(Animator* animator, const std::vector<std::string>& animations, const std::string& animation) {
    if (!animator || animator->GetBool(animation)) return;
    // `animation` must itself be in the list; otherwise the loop switches all the listed bools off
    // and none on.
    for (const std::string& a : animations) animator->SetBool(a, a == animation);
}

void footstep(AudioSource* source, const std::vector<Ref<AudioClip>>& steps) {
    if (steps.empty() || !source) return;
    // Range includes both ends, hence the size less one; the empty list has to be turned away
    // first, as it has no index to draw.
    source->PlayOneShot(steps[std::size_t(Random::Range(0, int(steps.size()) - 1))], 0.2f);
}

}  // namespace HeroWalk
