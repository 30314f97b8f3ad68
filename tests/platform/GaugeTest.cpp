// Gauges: the fill read from a bar's width or x scale against its full measure, and the watch that knows the
// gauges in view as panels open and close.
#include <vector>

#include "EngineTest.h"
#include "platform/Gauge.h"
#include "platform/RectTransform.h"

using namespace zd;
using zd::testing::EngineTest;

namespace {

// Checks how a gauge turns its bar's size into a fill, and which gauges the shared watch lists.
// The fill is computed when asked for, so a resize shows at once. The watch's list follows
// enabling and disabling without a step, while destruction is checked after one.
class Gauges : public EngineTest {};

TEST_F(Gauges, AFillIsTheBarsWidthOrScaleOverItsFullMeasure) {
    GameObject* life = t.create("Life");
    life->AddComponent<RectTransform>()->sizeDelta = {340, 50};
    Gauge* byWidth = life->AddComponent<Gauge>();
    byWidth->fullWidth = 340;
    EXPECT_FLOAT_EQ(byWidth->fill(), 1);
    life->GetComponent<RectTransform>()->setSize(340 * 0.62f, 50);
    EXPECT_FLOAT_EQ(byWidth->fill(), 0.62f);
    life->GetComponent<RectTransform>()->setSize(-5, 50);   // drawn past empty
    EXPECT_FLOAT_EQ(byWidth->fill(), 0);

    GameObject* exp = t.create("Exp");
    Gauge* byScale = exp->AddComponent<Gauge>();
    exp->transform()->localScale = {0.3f, 1, 0};
    // With no full width set, the x scale is divided by fullScale, 1 by default: 0.3 / 1 = 0.3,
    // and below 0.3 / 0.5 = 0.6.
    EXPECT_FLOAT_EQ(byScale->fill(), 0.3f);
    byScale->fullScale = 0.5f;
    EXPECT_FLOAT_EQ(byScale->fill(), 0.6f);
}

TEST_F(Gauges, TheWatchHoldsTheGaugesInView) {
    GameObject* panel = t.create("Panel");
    GameObject* bar = t.create("Bar", panel->transform());
    Gauge* gauge = bar->AddComponent<Gauge>();
    Gauge* other = t.create("Other")->AddComponent<Gauge>();
    const auto live = [] {
        std::vector<Gauge*> out;
        for (const Ref<Gauge>& g : GaugeWatch::get().live) out.push_back(g.get());
        return out;
    };
    EXPECT_EQ(live(), (std::vector<Gauge*>{gauge, other}));
    // Hiding the parent takes the child's gauge out of the list.
    panel->SetActive(false);
    EXPECT_EQ(live(), (std::vector<Gauge*>{other}));
    panel->SetActive(true);
    other->setEnabled(false);
    EXPECT_EQ(live(), (std::vector<Gauge*>{gauge}));
    Destroy(bar);
    t.step();
    EXPECT_EQ(live(), (std::vector<Gauge*>{}));
}

}  // namespace
