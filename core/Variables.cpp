// Variables: the first copy fits the device and stays; any later copy goes with its whole object.
#include "core/Variables.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// The first copy to wake derives the frame rate and resolution factor from the memory size; the
// rate waits in a static until applyFrameRate passes it on.
ZD_REGISTER(Variables) {}

// These values must match the header's initialisers; clearing the instance lets the next Awake fit
// the device again.
void Variables::resetStatics() {
    instance = nullptr;
    cityD = "A";
    difficulty = 1;
    reward = 1000;
    levelDungeon = 1;
    frames = 0;
}

void Variables::Awake() {
    if (instance) {
        Destroy(gameObject());
        return;
    }
    const int memory = services().memoryMB;
    if (memory <= 3072) {
        QualitySettings::resolutionScalingFixedDPIFactor = 0.8f;
        frames = 30;
    } else if (memory <= 5120) {
        QualitySettings::resolutionScalingFixedDPIFactor = 0.9f;
        frames = 60;
    } else {
        // Above 5120 MB the resolution factor keeps its current value.
        frames = 60;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void Variables::applyFrameRate() { Application::targetFrameRate = frames; }
