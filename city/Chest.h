// The chest object the shop shows once a chest is opened: two taps shake it, the third lifts its lid and
// shows the chest's first item.
#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace zd {
class GameObject;
}

class Chest : public zd::Behaviour {
public:
    // Set in the scene.
    zd::Ref<zd::GameObject> lid;
    zd::Ref<zd::AudioClip> hitSound, openSound;

    // A rest pose: the chest's world position and rotation, the lid's local ones.
    struct Pose {
        zd::Vector3 position;
        zd::Quaternion rotation;
    };
    Pose p0, p0Lid;
    int moves = 0;  // taps so far, 0 to 3

    void OnPointerDown() override;
    // The lid is up: the shop shows the new item.
    void open();
    // Back at rest and hidden, for the next chest.
    void reaload();

private:
    void shake(zd::Vector3 turn, bool keepZ);
};
