// The mood switcher.
#include "core/PromotionManager.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// A button stores a mood number, and each frame then moves the key light a step toward that mood's
// intensity. Once the light is within 0.01 of it, or when there is no light, the sky is swapped
// and the number returns to 0, which ends the work.
ZD_REGISTER(PromotionManager) {
    ZD_FIELD(dayState);
    ZD_FIELD(changeValue);
    ZD_FIELD(keyLight);
    ZD_FIELD(currentfogColor);
    ZD_FIELD(sunnyMat);
    ZD_FIELD(dayIntensity);
    ZD_FIELD(dayFog);
    ZD_FIELD(sunsetMat);
    ZD_FIELD(sunsetIntensity);
    ZD_FIELD(sunsetFog);
    ZD_FIELD(nightMat);
    ZD_FIELD(nightIntensity);
    ZD_FIELD(nightFog);
    ZD_FIELD(cloudyMat);
    ZD_FIELD(cloudyIntensity);
    ZD_FIELD(cloudyFog);
    ZD_METHOD(DayButton);
}

// Any number outside 1 to 3 yields the rain mood, so callers check the range first. The result
// refers to this component's material and must not outlive it.
PromotionManager::Mood PromotionManager::mood(int state) const {
    switch (state) {
        case 1:
            return {sunnyMat, dayIntensity, dayFog, "sunnyMat missing"};
        case 2:
            return {sunsetMat, sunsetIntensity, sunsetFog, "sunsetMat missing"};
        case 3:
            return {nightMat, nightIntensity, nightFog, "nightMat missing"};
        default:
            return {cloudyMat, cloudyIntensity, cloudyFog, "cloudyMat missing"};
    }
}

void PromotionManager::Start() {
    currentfogColor = RenderSettings::fogColor;
    for (int state = 1; state <= 4; ++state) {
        const Mood m = mood(state);
        // The null test keeps an unassigned material from matching a scene without a sky.
        if (m.sky && RenderSettings::skybox == m.sky) {
            currentfogColor = m.fog;
            return;
        }
    }
    Debug::Log("Sky box is empty!");
}

void PromotionManager::Update() {
    if (dayState == 0) return;
    if (dayState < 0 || dayState > 4) {
        Debug::Log("unknown state");
        return;
    }
    const Mood m = mood(dayState);
    if (!m.sky) {
        Debug::Log(m.missing);
        return;
    }
    changeToward(m);
}

void PromotionManager::changeToward(const Mood& m) {
    if (RenderSettings::skybox == m.sky) return;
    if (keyLight && std::fabs(keyLight->intensity - m.intensity) > 0.01f) {
        // Capped at 1 so that a long frame lands on the target, not past it. With changeValue 10
        // and a 0.02 s frame, t is 0.2 and a gap of 1 shrinks to 0.8.
        const float t = std::fmin(Time::deltaTime * changeValue, 1.f);
        keyLight->intensity += (m.intensity - keyLight->intensity) * t;
        RenderSettings::fogColor = m.fog;
        return;
    }
    RenderSettings::skybox = m.sky;
    dayState = 0;
    currentfogColor = m.fog;
}
