// Audio sources and the record of what they played.
#include "platform/Audio.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/AssetTable.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace zd {

// Loads clips and turns what audio sources do into events in the running engine's AudioRecord.
// Play, Stop and PlayOneShot go through record(), which fills in an AudioEvent; add() then marks
// whether a listener was on, stores it and hands it to onEvent. Whether a source still sounds is
// worked out on demand from the unscaled time since Play and the clip's length, so nothing here
// ticks per frame.
std::unique_ptr<AudioClip> AudioClip::load(AssetStore& store, const std::string& name) {
    TableEntry t(store, kind, name);
    t.onlyKeys(t.json(), "", {"length"});
    auto clip = std::make_unique<AudioClip>();
    clip->length = float(t.number(t.json(), "", "length"));
    // Written as a negation so that NaN is refused along with negative lengths; 0 passes.
    if (!(clip->length >= 0)) t.fail("/length", "a length is 0 or more seconds");
    return clip;
}

// ---- the record ----

AudioRecord::AudioRecord() = default;

AudioRecord& AudioRecord::get() {
    auto* r = Engine::current().module<AudioRecord>();
    if (!r) throw std::logic_error("the audio record is not installed");
    return *r;
}

// The caller's listening flag is overwritten here. The event is stored before onEvent runs, and
// the callback gets a reference into events_, which adding or clearing events inside it can
// invalidate.
void AudioRecord::add(AudioEvent e) {
    e.listening = listening();
    events_.push_back(std::move(e));
    if (onEvent) onEvent(events_.back());
}

std::string AudioRecord::describe(const AudioEvent& e) {
    std::ostringstream s;
    s << toText(e.time) << "s ";
    switch (e.kind) {
    case AudioEvent::Kind::Play:
        s << e.clip << " on " << e.object << ": play at " << toText(e.volume);
        break;
    case AudioEvent::Kind::OneShot:
        s << e.clip << " on " << e.object << ": once at " << toText(e.volume) << " x" << toText(e.volumeScale);
        break;
    case AudioEvent::Kind::Stop:
        s << (e.clip.empty() ? "-" : e.clip) << " on " << e.object << ": stop" << (e.wasPlaying ? "" : " (silent)");
        break;
    }
    // A stop makes no sound, so nobody missed it (a scene's unload stops its music after its ears went).
    if (!e.listening && e.kind != AudioEvent::Kind::Stop) s << " (no listener)";
    return s.str();
}

// ---- sources ----

bool AudioSource::usable(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Engine::current().log(LogLevel::Warning,
                          std::string(what) + " on '" + name() + "': the audio source is switched off");
    return false;
}

// Volume and names are copied, so later changes to the source do not alter the entry.
void AudioSource::record(AudioEvent::Kind kind, const AudioClip* c, float scale, bool wasPlaying) {
    AudioEvent e;
    e.kind = kind;
    e.frame = Time::frameCount;
    e.time = Time::time;
    e.realTime = Time::unscaledTime;
    e.object = gameObject() ? gameObject()->name : "";
    e.clip = c ? c->name : "";
    e.volume = volume;
    e.volumeScale = scale;
    e.wasPlaying = wasPlaying;
    AudioRecord::get().add(std::move(e));
}

void AudioSource::Play() {
    if (!usable("Play")) return;
    if (!clip) {
        Engine::current().log(LogLevel::Warning, "Play on '" + name() + "': the audio source has no clip");
        return;
    }
    playing_ = true;
    startedAt_ = Time::unscaledTime;
    // Kept apart from clip, so assigning another clip during playback does not change the length
    // that isPlaying() and time() use.
    playingClip_ = clip;
    record(AudioEvent::Kind::Play, clip.get(), 1, false);
}

void AudioSource::Stop() {
    // Read before the state is cleared, since isPlaying() depends on playing_ and playingClip_.
    const bool was = isPlaying();
    playing_ = false;
    const AudioClip* c = playingClip_ ? playingClip_.get() : clip.get();
    playingClip_ = nullptr;
    if (Engine::running()) record(AudioEvent::Kind::Stop, c, 1, was);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!usable("PlayOneShot")) return;
    if (!oneShot) {
        Engine::current().log(LogLevel::Warning, "PlayOneShot on '" + name() + "' without a clip");
        return;
    }
    record(AudioEvent::Kind::OneShot, oneShot, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !playingClip_) return false;
    if (loop) return true;
    // The small margin ends a clip on time despite rounding: a length of 12.5 started at 3 is over
    // at 15.5.
    return Time::unscaledTime - startedAt_ < double(playingClip_->length) - 1e-9;
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    const double elapsed = Time::unscaledTime - startedAt_;
    const double length = playingClip_->length;
    // A loop wraps: 30 seconds into a 12.5 second clip gives 5. A looping clip of length 0 counts
    // as playing, and the check keeps fmod from returning NaN.
    return float(length > 0 ? std::fmod(elapsed, length) : 0.0);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// A source switched off goes quiet; the record notes it only if something was still sounding.
void AudioSource::OnDisable() {
    // playing_ stays true after a clip runs out, so the other branch still has to clear it.
    if (isPlaying() && Engine::running())
        Stop();
    else
        playing_ = false;
}

void AudioListener::OnEnable() { AudioRecord::get().listenerOn(); }
void AudioListener::OnDisable() {
    // Listeners are counted, so one going off leaves the others hearing. With no engine running
    // there is no record to update.
    if (Engine::running()) AudioRecord::get().listenerOff();
}

ZD_REGISTER(AudioSource) {
    ZD_FIELD(clip);
    ZD_FIELD(volume);
    ZD_FIELD(loop);
    ZD_FIELD(playOnAwake);
}

ZD_REGISTER(AudioListener) {}

}  // namespace zd
