// The hero's walk in the city: the stick walks it, the touch field turns the camera, as on raid maps but at a
// walking pace and with no fighting. It publishes the hero to the city controller, where doors and panels
// find it. Also the city's joystick unlock and its potion button, which sells nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace zd {
class Animator;
class Joystick;
class Text;
class TouchField;
}  // namespace zd

class playerControllerC : public zd::Behaviour {
public:
    static constexpr float walkSpeed = 2.4f, backSpeed = 2.0f;

    zd::Ref<zd::Animator> animator;
    zd::Ref<zd::Transform> character;  // the body: it turns, the object carries the position
    zd::Ref<zd::Transform> camera;     // the camera pivot
    zd::Ref<zd::TouchField> touchFild;
    zd::Ref<zd::Joystick> joystick;
    std::vector<zd::Ref<zd::AudioClip>> steps;
    zd::Ref<zd::AudioSource> audioSource;
    float horizontal = 0, vertical = 0;
    zd::Vector3 direction;
    zd::Vector3 moveDirection;
    float faceAngle = 0;
    float smoothAngle = 0;
    float smoothVelocity = 0;
    float velocity = 0;
    float backAngle = 0;
    std::vector<std::string> animations;

    void Awake() override;
    void Start() override;
    void Update() override;

    void changeAnimation(const std::string& animation);
    // Animation event.
    void Step();
};

// The joystick area: touched in the walking view, it lets the hero walk.
class UnlockJoystickC : public zd::Behaviour {
public:
    void OnPointerDown() override;
};

class buttonPotionC : public zd::Behaviour {
public:
    zd::Ref<zd::Text> potionsText;

    // Potions are bought at the black market; the button itself sells nothing.
    void buy() {}
};
