// Background music and ambience of the menu, city and dungeon scenes; their controllers start and mute it.
#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Image.h"
#include "platform/Render.h"

class Music : public zd::Behaviour {
public:
    std::vector<zd::Ref<zd::AudioClip>> songs;
    std::vector<float> volumes;
    zd::Ref<zd::AudioClip> nature;
    float natureVol = 0;
    int random = 0;
    zd::Ref<zd::AudioSource> music;
    zd::Ref<zd::AudioSource> sound;

    // A random song at its volume; the next follows 0.5 s after this one ends, on game time.
    void PlayMusic();
    // The ambient clip, again each time it ends.
    void PlaySound();
    // Stops both and ends both loops; the next PlayMusic and PlaySound start them again.
    void mute();

    // A controller's sound button: turns `soundOn` over, shows its picture and mutes or starts both loops.
    // True when the sound is now on, for the caller's click.
    bool switchSound(bool& soundOn, zd::Image& button, const zd::Ref<zd::Sprite>& on, const zd::Ref<zd::Sprite>& off);
};
