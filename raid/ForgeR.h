// The forge of a raid map, held by a guard troop: once taken, the hero standing at it may buy the damage
// upgrade in its panel.
#pragma once

#include "raid/GuardedPlace.h"

class ForgeR : public TradingPlace {
public:
    ForgeR() : TradingPlace("Common", "Smithy") {}

protected:
    void openPanel() override;
};
