// The raid's short effects: a sound once as they appear, while the raid's sound is on, and their removal a
// fixed time later. `Thunder` is the altar's lightning strike, `Heal` the fountain's healing sparkle.
#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"

class ShortEffect : public zd::Behaviour {
public:
    zd::Ref<zd::AudioSource> audioSource;

    void Awake() override;

protected:
    ShortEffect(float volumeScale, double life) : volumeScale_(volumeScale), life_(life) {}
    virtual zd::AudioClip* sound() const = 0;

private:
    float volumeScale_;
    double life_;
};

class Thunder : public ShortEffect {
public:
    static constexpr float volumeScale = 2;
    static constexpr double life = 2;

    zd::Ref<zd::AudioClip> thunderSound;

    Thunder() : ShortEffect(volumeScale, life) {}

protected:
    zd::AudioClip* sound() const override { return thunderSound.get(); }
};

class Heal : public ShortEffect {
public:
    static constexpr float volumeScale = 10;
    static constexpr double life = 1.6;

    zd::Ref<zd::AudioClip> healSound;

    Heal() : ShortEffect(volumeScale, life) {}

protected:
    zd::AudioClip* sound() const override { return healSound.get(); }
};
