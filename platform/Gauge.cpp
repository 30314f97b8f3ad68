// Gauges read their fill from the bar's own measure and tell the watch when they come into or leave view.
#include "platform/Gauge.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

namespace zd {

ZD_REGISTER(Gauge) {
    ZD_FIELD(fullWidth);
    ZD_FIELD(fullScale);
}

float Gauge::fill() const {
    if (fullWidth > 0) {
        const auto* rect = gameObject()->GetComponent<RectTransform>();
        return rect ? std::max(0.f, rect->width() / fullWidth) : 0.f;
    }
    return fullScale > 0 ? std::max(0.f, transform()->localScale.x / fullScale) : 0.f;
}

GaugeWatch& GaugeWatch::get() {
    Engine& engine = Engine::current();
    if (auto* w = engine.module<GaugeWatch>()) return *w;
    engine.addModule(std::make_unique<GaugeWatch>());
    return *engine.module<GaugeWatch>();
}

void Gauge::OnEnable() {
    if (Engine::running()) GaugeWatch::get().live.emplace_back(this);
}

void Gauge::OnDisable() {
    if (!Engine::running()) return;
    std::erase_if(GaugeWatch::get().live, [this](const Ref<Gauge>& g) { return !g || g.get() == this; });
}

}  // namespace zd
