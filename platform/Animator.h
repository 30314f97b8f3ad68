// Skeletal animation, as the game drives it: bool parameters that pick the state playing, direct playback
// of a state, and clip events that call the game's methods by name. Time advances on game time, so a
// time scale of 0 freezes every clip and its events.
//
//   content/assets/AnimationClip.json:
//     {"Swing": {"length": 1.2, "loop": false, "events": [{"time": 0.4, "method": "weaponOn"}]}}
//   content/assets/AnimatorController.json:
//     {"Fighter": {"default": "Idle",
//                  "states": {"Idle": "FighterIdle", "Attack1": "Swing", "Death": "Fall"},
//                  "bools": [{"name": "Death", "state": "Death"}, {"name": "Attack1", "state": "Attack1"},
//                            {"name": "Idle", "state": "Idle"}, {"name": "Hurted"}]}}
// A bool with a state plays that state while it is on; when several are on, the first listed wins.
// A bool without a state is a plain parameter. When no bound bool is on, the default state plays.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"   // AddComponent<T> of these classes
#include "platform/Engine.h"

namespace zd {

struct AnimationEvent {
    double time = 0;      // seconds into the clip
    std::string method;   // called on every component of the animator's object that has it
    int intParameter = 0; // for methods that take an int
};

class AnimationClip : public Asset {
public:
    static constexpr const char* kind = "AnimationClip";
    static std::unique_ptr<AnimationClip> load(AssetStore& store, const std::string& name);

    double length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;   // by time
};

class AnimatorController : public Asset {
public:
    static constexpr const char* kind = "AnimatorController";
    static std::unique_ptr<AnimatorController> load(AssetStore& store, const std::string& name);

    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;   // none: a still state without events
    };
    struct Bool {
        std::string name;
        int state = -1;   // index in states; -1: a plain parameter
        bool value = false;
    };
    std::vector<State> states;
    std::vector<Bool> bools;   // in precedence order
    int defaultState = 0;

    int stateIndex(const std::string& name) const;
};

class Animator : public Behaviour {
public:
    static constexpr float kCurrentTime = -std::numeric_limits<float>::infinity();

    Ref<AnimatorController> controller;
    float speed = 1;
    bool keepStateOnDisable = false;   // otherwise switching off returns every bool and the state to their start

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Plays a state at once. Without a normalized time, a state already playing goes on; with one, the state
    // starts over at that fraction of its clip. The layer is accepted for the game's calls; there is one.
    void Play(const std::string& state, int layer = -1, float normalizedTime = kCurrentTime);

    // The state playing ("" without a controller) and how far into it.
    const std::string& currentState() const;
    double stateTime() const;        // seconds; a looping clip counts every pass
    float normalizedTime() const;    // passes of the clip (1.5 = halfway through the second pass)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The frame's advance, from the animation system.
    void advance(float deltaTime);

private:
    friend class AnimatorSystem;
    struct Param {
        std::string name;
        bool value = false;
    };
    const AnimatorController* setUp();
    void reset();
    void enter(int state, double time);
    int drivingBool() const;
    void fire(const std::vector<const AnimationEvent*>& due);
    void warnOnce(const std::string& key, const std::string& line);

    const AnimatorController* applied_ = nullptr;
    std::vector<Param> params_;      // the controller's bools first, in its order, then any other names set
    int state_ = -1;
    double time_ = 0;
    bool finished_ = false;          // a non-looping clip that reached its end
    int driver_ = -1;                // the bound bool that picked the state at the last advance
    std::uint32_t epoch_ = 0;        // bumps on every state entry, so events of a state left stop firing
    int slot_ = -1;
    std::vector<std::string> warned_;
};

// Advances every live animator once a frame, after the timed sequences.
class AnimatorSystem : public EngineModule {
public:
    void add(Animator& a);
    void remove(Animator& a);
    void animate() override;

private:
    std::vector<Animator*> live_;
    bool holes_ = false;
};

}  // namespace zd
