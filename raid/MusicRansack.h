// Background music and ambience of the raid scenes; the raid controller starts and mutes it. Here: the
// members the controller calls; the songs and their loop are added with the raid panels.
#pragma once

#include "platform/Component.h"

class MusicRansack : public zd::Behaviour {
public:
    void PlayMusic();
    void PlaySound();
    void mute();  // stops music and ambience
};
