// The flicker: one swing at a time, each a timed sequence that hands over to the other when it ends.
#include "core/LightFlicker.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

using namespace zd;

namespace {
constexpr float kLow = 9.5f, kHigh = 10, kSpeed = 8;  // range units per second
}

ZD_REGISTER(LightFlicker) {
    ZD_FIELD(lc);
    ZD_FIELD(changeRange);
    ZD_FIELD(isRangeUp);
}

void LightFlicker::Start() {
    lc = gameObject()->GetComponent<Light>();
}

void LightFlicker::Update() {
    if (!lc || !changeRange) return;
    StartCoroutine(isRangeUp ? LightUp() : LightDown());
}

Routine LightFlicker::LightDown() {
    changeRange = false;
    while (lc && lc->range > kLow) {
        lc->range -= kSpeed * Time::deltaTime;
        co_await nextFrame();
    }
    changeRange = true;
    isRangeUp = true;
}

Routine LightFlicker::LightUp() {
    changeRange = false;
    while (lc && lc->range < kHigh) {
        lc->range += kSpeed * Time::deltaTime;
        co_await nextFrame();
    }
    changeRange = true;
    isRangeUp = false;
}
