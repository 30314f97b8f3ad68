// Background music and ambience of the raid scenes: a random song, the next one 0.5 s after it ends, and the
// ambience again each time it ends, while the raid's sound is on. The raid controller mutes and restarts it.
#pragma once

#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

class MusicRansack : public zd::Behaviour {
public:
    std::vector<zd::Ref<zd::AudioClip>> songs;
    std::vector<float> volumes;  // one a song
    zd::Ref<zd::AudioClip> nature;
    float natureVol = 0;
    int random = 0;      // the song playing
    int firstSongs = 0;  // the last songs of the list the raid's first song is never drawn from
    zd::Ref<zd::AudioSource> music;
    zd::Ref<zd::AudioSource> sound;

    void Start() override;
    void PlayMusic();
    void PlaySound();
    void mute();  // stops music and ambience
};
