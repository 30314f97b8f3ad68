// Game time and the application's frame-rate setting, as the game reads and sets them.
#pragma once

#include <string>

namespace zd {

struct Time {
    static inline double time = 0;                // game time of this frame, in seconds
    static inline float deltaTime = 0;            // this frame's game time step (frame time x timeScale)
    static inline float unscaledDeltaTime = 0;    // this frame's real time step
    static inline double unscaledTime = 0;        // real time since the engine started
    static inline double realtimeSinceStartup = 0;
    static inline float timeScale = 1;            // 0 pauses every game-time wait, invocation, tween and physics step
    static inline float fixedDeltaTime = 0.02f;
    static inline int frameCount = 0;
};

struct Application {
    // Frames per second the game asks for; the headless driver steps at 1 / this.
    static inline int targetFrameRate = 60;
    static void setTargetFrameRate(int fps) { targetFrameRate = fps; }
    // Hands the address to the device (recorded by the device service, platform/Device.h).
    static void OpenURL(const std::string& url);
};

}  // namespace zd
