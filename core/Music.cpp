// Music's two loops run on self-invocation, so a pause (time scale 0) holds the next song back.
#include "core/Music.h"

#include "platform/TypeRegistry.h"

using namespace zd;

// Plays a random song and an ambient clip, each on its own audio source, through methods that
// start a clip and then schedule themselves for its end. Muting stops the sources and drops both
// pending calls, and the sound button goes through the same three methods.
ZD_REGISTER(Music) {
    ZD_FIELD(songs);
    ZD_FIELD(volumes);
    ZD_FIELD(nature);
    ZD_FIELD(natureVol);
    ZD_FIELD(random);
    ZD_FIELD(music);
    ZD_FIELD(sound);
    ZD_METHOD(PlayMusic);
    ZD_METHOD(PlaySound);
    ZD_METHOD(mute);
}

void Music::PlayMusic() {
    random = Random::Range(0, int(songs.size()) - 1);
    // The volumes run parallel to the songs: a list too short for the drawn index throws below.
    AudioClip& song = *songs.at(std::size_t(random));
    music->clip = &song;
    music->volume = volumes.at(std::size_t(random));
    music->Play();
    invoke(&Music::PlayMusic, song.length + 0.5);
}

void Music::PlaySound() {
    sound->clip = nature;
    sound->volume = natureVol;
    sound->Play();
    invoke(&Music::PlaySound, nature->length);
}

void Music::mute() {
    music->Stop();
    sound->Stop();
    // Without these, a call already pending would start playing again after the stop.
    cancelInvoke(&Music::PlayMusic);
    cancelInvoke(&Music::PlaySound);
}

bool Music::switchSound(bool& soundOn, Image& button, const Ref<Sprite>& on, const Ref<Sprite>& off) {
    soundOn = !soundOn;
    button.sprite = soundOn ? on : off;
    if (soundOn) {
        PlayMusic();
        PlaySound();
    } else {
        mute();
    }
    return soundOn;
}
