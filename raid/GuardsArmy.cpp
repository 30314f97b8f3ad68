// The guard troop's members that a unit's death uses.
#include "raid/GuardsArmy.h"

#include <algorithm>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Posts.h"

using namespace zd;

ZD_REGISTER(GuardsArmy) {
    ZD_FIELD(numbers);
    ZD_FIELD(views);
}

void GuardsArmy::reorder(Stats* warriorDeath) {
    leave(warriors, warriorDeath);
    if (!warriors.empty()) {
        for (const Ref<Stats>& w : warriors)
            if (w && w->state == Stats::State::Idle) w->state = Stats::State::Combat;
        takePosts(warriors, numbers, views);
        return;
    }
    // A guarded town, market or forge takes over here once the places exist.
    StartCoroutine(destroy());
    auto& troops = AdministratorRansak::GuardArmys;
    std::erase_if(troops, [this](const auto& a) { return a.get() == this; });
    if (bear) {
        bear->number = bear->transform();
        bear->view = bear->transform();
    }
    Destroy(gameObject(), 12);
}

Routine GuardsArmy::destroy() {
    co_await wait(6);
    AdministratorRansak::placesB += 1;
    AdministratorRansak::admin->updatePlaces();
}
