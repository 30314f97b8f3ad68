// Sound: clips from content, sources that play them, a listener, and the record of everything played,
// so tests and the headless player can tell what was heard. Sound runs on real time: a song plays on
// while the game is paused.
//
//   content/assets/AudioClip.json: {"song1": {"length": 12.5}}
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"   // AddComponent<T> of these classes
#include "platform/Engine.h"

namespace zd {

class AudioClip : public Asset {
public:
    static constexpr const char* kind = "AudioClip";
    static std::unique_ptr<AudioClip> load(AssetStore& store, const std::string& name);

    float length = 0;   // seconds
};
using AudioClipRef = Ref<AudioClip>;

// One thing a source did, as the record keeps it.
struct AudioEvent {
    enum class Kind { Play, OneShot, Stop };
    Kind kind = Kind::Play;
    int frame = 0;
    double time = 0;          // game time
    double realTime = 0;      // real time since the engine started
    std::string object;       // the source's object
    std::string clip;         // "" when the source had none (a stop)
    float volume = 1;         // the source's volume
    float volumeScale = 1;    // a one-shot's scale (1 otherwise)
    bool listening = false;   // an enabled listener was there to hear it
    bool wasPlaying = false;  // a stop: the source's clip was still sounding
};

// Every play, one-shot and stop of the run, in order.
class AudioRecord : public EngineModule {
public:
    AudioRecord();
    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Called as each event is added (the headless player prints from here).
    std::function<void(const AudioEvent&)> onEvent;
    bool listening() const { return listeners_ > 0; }

    // "1.25s song1 on Music: play at 0.8" and the like.
    static std::string describe(const AudioEvent& e);
    // The running engine's record.
    static AudioRecord& get();

    void add(AudioEvent e);
    void listenerOn() { ++listeners_; }
    void listenerOff() { --listeners_; }

private:
    std::vector<AudioEvent> events_;
    int listeners_ = 0;
};

class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;   // plays `clip` each time the source comes alive

    // Plays `clip` from its start; ignored (with a warning) when the source is off or has no clip.
    void Play();
    void Stop();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1) { PlayOneShot(oneShot.get(), volumeScale); }
    // The clip started by Play still sounds: real time since Play is within its length, or it loops.
    // One-shots do not count.
    bool isPlaying() const;
    // Seconds into the playing clip; 0 when silent.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool usable(const char* what) const;
    void record(AudioEvent::Kind kind, const AudioClip* c, float scale, bool wasPlaying);

    bool playing_ = false;
    double startedAt_ = 0;   // real time
    Ref<AudioClip> playingClip_;
};

class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zd
