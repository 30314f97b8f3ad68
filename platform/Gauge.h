// A bar that shows a share by its width or its x scale. It names the measure it has when full, so a reader of
// the screen (the headless player) can tell how full it is without knowing what it stands for.
//
//   {"type": "Gauge", "fullWidth": 340}    the RectTransform's width when full
//   {"type": "Gauge", "fullScale": 1}      the x scale when full (fullWidth left at 0)
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/EngineModule.h"
#include "platform/Object.h"

namespace zd {

class Gauge : public Behaviour {
public:
    float fullWidth = 0;   // 0: the bar fills by its x scale
    float fullScale = 1;

    // How full the bar is: 0 empty, 1 full (more when drawn past its full measure).
    float fill() const;

    void OnEnable() override;
    void OnDisable() override;
};

// The gauges in view: enabled, on objects active in the hierarchy.
class GaugeWatch : public EngineModule {
public:
    std::vector<Ref<Gauge>> live;
    // The running engine's watch, installed on first use.
    static GaugeWatch& get();
};

}  // namespace zd
