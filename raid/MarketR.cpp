// The market: its stalls and its panel.
#include "raid/MarketR.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

// Sets a randomly drawn stall on each of the market's places once the base class has started, and
// opens the raid controller's market panel.
ZD_REGISTER(MarketR) {
    ZD_BASE(TradingPlace);
    ZD_FIELD(stallPlace);
    ZD_FIELD(Stalls);
}

void MarketR::Start() {
    TradingPlace::Start();
    for (const Ref<Transform>& place : stallPlace) {
        // An unset place stays bare, and so do all places when there are no templates to draw
        // from.
        if (!place || Stalls.empty()) continue;
        // The upper bound is included: four templates give an index from 0 to 3.
        const Ref<Template>& stall = Stalls.at(std::size_t(Random::Range(0, int(Stalls.size()) - 1)));
        if (!stall) throw std::logic_error("the market '" + name() + "' has a missing stall template");
        Instantiate(*stall, place->position(), place->rotation(), transform());
    }
}

void MarketR::openPanel() {
    AdministratorRansak::admin->showCanvMarket();
}
