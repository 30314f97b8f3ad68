// The raid's music. Its loops are not cancelled by a mute: a pending step that finds the sound off ends its
// loop, and switching the sound on starts both at once.
#include "raid/MusicRansack.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

ZD_REGISTER(MusicRansack) {
    ZD_FIELD(songs);
    ZD_FIELD(volumes);
    ZD_FIELD(nature);
    ZD_FIELD(natureVol);
    ZD_FIELD(random);
    ZD_FIELD(firstSongs);
    ZD_FIELD(music);
    ZD_FIELD(sound);
    ZD_METHOD(PlayMusic);
    ZD_METHOD(PlaySound);
    ZD_METHOD(mute);
}

void MusicRansack::Start() {
    firstSongs = 3;
    PlaySound();
    invoke(&MusicRansack::PlayMusic, 0.5);
}

void MusicRansack::PlaySound() {
    if (!AdministratorRansak::sound || !sound || !nature) return;
    sound->clip = nature;
    sound->volume = natureVol;
    sound->Play();
    invoke(&MusicRansack::PlaySound, nature->length);
}

void MusicRansack::PlayMusic() {
    if (!AdministratorRansak::sound || !music || songs.empty()) return;
    // With no more songs than those held back, the draw would have nothing to draw from: the first song.
    const int last = int(songs.size()) - firstSongs - 1;
    random = last >= 0 ? Random::Range(0, last) : 0;
    firstSongs = 0;
    AudioClip& song = *songs.at(std::size_t(random));
    music->clip = &song;
    music->volume = volumes.at(std::size_t(random));
    music->Play();
    invoke(&MusicRansack::PlayMusic, song.length + 0.5);
}

void MusicRansack::mute() {
    if (music) music->Stop();
    if (sound) sound->Stop();
}
