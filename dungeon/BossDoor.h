// The boss room's door: it opens when the hero walks into it with no creature left alive, restoring him and
// taking the wall away, and swings its two leaves open or shut, a frame at a time, to their angles.
#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace zd {
class GameObject;
class Template;
}  // namespace zd

class BossDoor : public zd::Behaviour {
public:
    static constexpr float kSwing = 50;  // degrees a second

    zd::Ref<zd::GameObject> door1, door2;
    zd::Ref<zd::GameObject> wall;  // bars the doorway while shut
    float aglef = 0;               // door1's yaw where opening stops
    float aglei = 0;               // door1's yaw where closing stops
    zd::Ref<zd::Template> efectPArticules;
    zd::Ref<zd::AudioClip> soundPArticules;
    bool openB = false;

    void Update() override;
    void OnTriggerEnter(zd::Collider& other) override;
};
