// A bow trap: each time it is switched on it turns to the hero, draws and shoots one dungeon arrow at him,
// then folds away and switches itself off, ready for its owner to switch it on again.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace zd {
class Animator;
class GameObject;
class Template;
class Transform;
}  // namespace zd

class ArrowD;

class BowTrapD : public zd::Behaviour {
public:
    zd::Ref<zd::AudioClip> slash;
    float volume = 1;
    zd::Ref<zd::Transform> bow;        // where the arrow leaves
    zd::Ref<zd::GameObject> arrowBow;  // the arrow shown while drawing
    zd::Ref<zd::Template> arrows;      // carries an ArrowD

    void OnEnable() override;
    zd::Routine attack();

    ArrowD* lastArrow() const { return ArrowStats; }

private:
    zd::Ref<zd::Animator> animator, animatorBow;
    zd::Ref<zd::AudioSource> audioSource;
    zd::Ref<ArrowD> ArrowStats;
    std::vector<std::string> powers;  // never filled: a trap's arrow carries no power
};
