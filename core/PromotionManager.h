// Switches a scene between four moods (day, sunset, night, rain) for promotional shots: UI buttons pick a mood,
// and the key light eases to its intensity under the mood's fog before the sky changes.
#pragma once

#include <cstdint>

#include "platform/Render.h"

class PromotionManager : public zd::Behaviour {
public:
    std::int32_t dayState = 0;  // 0 idle, 1 day, 2 sunset, 3 night, 4 rain
    float changeValue = 10;
    zd::Ref<zd::Light> keyLight;
    zd::Color currentfogColor;
    zd::Ref<zd::Material> sunnyMat;
    float dayIntensity = 1;
    zd::Color dayFog;
    zd::Ref<zd::Material> sunsetMat;
    float sunsetIntensity = 1;
    zd::Color sunsetFog;
    zd::Ref<zd::Material> nightMat;
    float nightIntensity = 1;
    zd::Color nightFog;
    zd::Ref<zd::Material> cloudyMat;
    float cloudyIntensity = 1;
    zd::Color cloudyFog;

    void DayButton(int buttonState) { dayState = buttonState; }

    void Start() override;
    void Update() override;

private:
    struct Mood {
        const zd::Ref<zd::Material>& sky;
        float intensity;
        zd::Color fog;
        const char* missing;
    };
    Mood mood(int state) const;
    void changeToward(const Mood& m);
};
