// A city dweller: the walking hero coming near offers a talk with it, going away takes the offer back.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Transform.h"

class npc : public zd::Behaviour {
public:
    std::string name;                 // who it is, for what the talk offers
    zd::Ref<zd::Transform> position;  // where the camera stands for the talk
    zd::Ref<zd::AudioClip> voice;

    void OnTriggerEnter(zd::Collider& other) override;
    void OnTriggerExit(zd::Collider& other) override;
};
