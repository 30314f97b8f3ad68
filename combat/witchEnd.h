// The witch of the closing scene: throws a fireball at one fixed target every 4.9 s for as long as she is
// there, beside her brother, whom she never moves.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace zd {
class Animator;
}

class FireBallW;

class witchEnd : public zd::Behaviour {
public:
    float damage = 0;
    zd::Ref<zd::Transform> target;
    zd::Ref<zd::GameObject> witch;
    zd::Ref<zd::GameObject> brother;
    zd::Ref<zd::AudioClip> slash;
    float volume = 1;
    zd::Ref<zd::GameObject> fireBallHand;  // the fireball shown in her hand; throws start there
    zd::Ref<zd::Template> fireBall;
    zd::Ref<FireBallW> FireStats;  // the fireball launched last
    zd::Ref<zd::Animator> animatorW;
    zd::Ref<zd::Animator> animatorB;
    zd::Ref<zd::AudioSource> audioSource;

    void Start() override;
    void changeAnimationW(const std::string& animation);
    void changeAnimationB(const std::string& animation);

    zd::Routine throwing();
};
