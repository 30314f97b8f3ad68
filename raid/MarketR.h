// The market of a raid map, held by a guard troop: its stalls are set out when the map starts; once taken,
// the hero standing at it may buy the defence upgrade in its panel.
#pragma once

#include <vector>

#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "raid/GuardedPlace.h"

class MarketR : public TradingPlace {
public:
    std::vector<zd::Ref<zd::Transform>> stallPlace;
    std::vector<zd::Ref<zd::Template>> Stalls;

    MarketR() : TradingPlace("Ransak", "Market") {}

    void Start() override;

protected:
    void openPanel() override;
};
