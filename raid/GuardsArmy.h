// The guard troop of a town, market, forge or plain place: musters its knights at its posts when the map
// starts, counts its place, gives the survivors new posts after a death, and hands its place over to the
// player when the last one falls.
#pragma once

#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class Stats;
class Town;
class MarketR;
class ForgeR;

class GuardsArmy : public zd::Behaviour {
public:
    static constexpr double musterGap = 0.02;  // between two knights
    static constexpr double removal = 12;      // the troop's object outlives its last knight by this

    std::vector<zd::AssetReference> warriorsType;  // the knight tier drawn at the start
    zd::Ref<Town> town;                            // the guarded place, at most one of the three
    zd::Ref<MarketR> market;
    zd::Ref<ForgeR> forge;
    std::vector<zd::Ref<zd::Transform>> numbers;
    std::vector<zd::Ref<zd::Transform>> views;
    std::vector<zd::Ref<Stats>> warriors;
    float size = 0;
    zd::Ref<Stats> bear;  // placed here by an altar power

    void Start() override;

    zd::Routine muster();
    void reorder(Stats* warriorDeath);
    // A plain place is taken: 6 s later it counts toward the win.
    zd::Routine destroy();

private:
    void createWarrior(int i, int j);
};
