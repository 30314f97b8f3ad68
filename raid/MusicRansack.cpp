// The raid's music: the members its controller calls.
#include "raid/MusicRansack.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(MusicRansack) {
    ZD_METHOD(PlayMusic);
    ZD_METHOD(PlaySound);
    ZD_METHOD(mute);
}

// The songs, the ambience and their loops come with the raid's music.
void MusicRansack::PlayMusic() {}
void MusicRansack::PlaySound() {}
void MusicRansack::mute() {}
