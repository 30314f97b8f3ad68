// The hero's city walk, the joystick unlock and the potion button.
#include "city/playerControllerC.h"

#include "city/AdministratorCity.h"
#include "combat/HeroWalk.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Joystick.h"
#include "platform/Text.h"
#include "platform/TouchField.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Walks the hero through the city. Each frame, while `movePlayer` is set, the touch field turns
// the camera and the stick then picks the animation, speed and facing passed to `HeroWalk::step`.
// Touching the joystick area sets `movePlayer`.
ZD_REGISTER(playerControllerC) {
    ZD_FIELD(character);
    ZD_FIELD(camera);
    ZD_FIELD(touchFild);
    ZD_FIELD(joystick);
    ZD_FIELD(steps);
    ZD_METHOD(Step);
}
ZD_REGISTER(UnlockJoystickC) {}
ZD_REGISTER(buttonPotionC) {
    ZD_FIELD(potionsText);
    ZD_METHOD(buy);
}

void playerControllerC::Awake() {
    // Published in `Awake` so that other components can find the hero from their `Start` on.
    AdministratorCity::Player = gameObject();
    animator = gameObject()->GetComponent<Animator>();
}

void playerControllerC::Start() {
    audioSource = gameObject()->GetComponent<AudioSource>();
    animations = {"Idle", "Walk", "WalkBack"};
}

void playerControllerC::Update() {
    if (AdministratorCity::movePlayer) {
        // Turned before the stick is read, so the step uses this frame's camera, and the view can
        // turn while the hero stands still.
        if (camera) HeroWalk::turnCamera(*camera, touchFild);
        const Vector2 stick = joystick ? joystick->Direction() : Vector2{};
        horizontal = stick.x;
        vertical = stick.y;
        direction = {horizontal, 0, vertical};
        if (direction.magnitude() >= HeroWalk::kStickDeadLength && character && camera) {
            // At or below `kBackStick` the hero backs away at 2.0 instead of 2.4, and the 180
            // degrees are passed on as the back angle.
            if (vertical > HeroWalk::kBackStick) {
                changeAnimation("Walk");
                velocity = walkSpeed;
                backAngle = 0;
            } else {
                changeAnimation("WalkBack");
                velocity = backSpeed;
                backAngle = 180;
            }
            HeroWalk::step(*transform(), *character, *camera, horizontal, vertical, velocity, backAngle,
                           {faceAngle, smoothAngle, smoothVelocity, moveDirection});
            return;
        }
    }
    // Reached when walking is locked, the stick is inside its dead zone, or the body or camera is
    // not set.
    changeAnimation("Idle");
}

void playerControllerC::changeAnimation(const std::string& animation) {
    HeroWalk::changeAnimation(animator, animations, animation);
}

void playerControllerC::Step() {
    if (AdministratorCity::sound) HeroWalk::footstep(audioSource, steps);
}

void UnlockJoystickC::OnPointerDown() {
    // While `strCamera` is set, a touch does not unlock walking.
    if (!AdministratorCity::strCamera) AdministratorCity::movePlayer = true;
}
