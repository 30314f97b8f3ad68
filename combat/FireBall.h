// The fire tower's arcing fireball: flies over its target without turning and explodes on the first solid
// thing it touches, ground and buildings included, hitting every unit of either side in the blast.
// `FireBallW` is the witch's kind, with its own arc; the dungeons' kind flies slower with its thrower's powers.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class Collider;
}

class FireBallEx;

class FireBall : public zd::Behaviour {
public:
    // Set by the launcher right after it creates the fireball.
    zd::Ref<zd::Transform> target;
    float damage = 0;
    zd::Ref<zd::Transform> origin;  // the shooter

    // Set in the template.
    zd::Ref<zd::GameObject> explosion;  // the blast, hidden until the contact
    zd::Ref<zd::GameObject> fire;       // the flame shown in flight
    zd::Ref<zd::AudioClip> fireSound;

    std::vector<std::string> powers;
    float Speed = 8;
    float distance0 = 0;
    float distance = 0;
    float height = 0;
    bool done = false;
    float position_x = 0, position_y = 0, position_z = 0;  // the aim point
    zd::Ref<FireBallEx> fireBallEx;
    zd::Ref<zd::Collider> explCollider;  // its own

    void Start() override;
    void Update() override;
    void OnTriggerEnter(zd::Collider& other) override;

    zd::Routine destroyFB();

protected:
    // The kind's speed, and the powers its blast strikes with.
    virtual float launchSpeed() const { return 8; }
    virtual std::vector<std::string> blastPowers() const { return {"penetration"}; }
    // How the kind measures its flight when it starts, and where it aims this frame.
    virtual void launch();
    virtual zd::Vector3 aimPoint();

private:
    zd::Ref<zd::AudioSource> audioSource_;
};
