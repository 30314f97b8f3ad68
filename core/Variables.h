// The values that cross scene changes, in statics, and the once-a-run fit of frame rate and resolution
// to the device's memory. Its object survives every scene load; a second copy removes itself.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class Variables : public zd::Behaviour {
public:
    static inline zd::Ref<Variables> instance;     // the surviving component
    static inline std::string cityD = "A";         // the current city's letter
    static inline int difficulty = 1;              // the chosen raid difficulty, 1 to 3
    static inline float reward = 1000;             // the coming raid's prize or duel's stake
    static inline int levelDungeon = 1;            // the dungeon level to be played
    static inline int frames = 0;                  // the target frame rate; 0 until the first is created

    void Awake() override;

    // Every static back to its value at the program's start (a fresh run: tests and benchmarks).
    static void resetStatics();

    // What every SceneController does when its scene starts.
    static void applyFrameRate();
};
