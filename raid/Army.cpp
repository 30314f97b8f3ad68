// The attack column's members that a unit's death uses.
#include "raid/Army.h"

#include <algorithm>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Posts.h"

using namespace zd;

ZD_REGISTER(Army) {
    ZD_FIELD(numbers);
    ZD_FIELD(views);
}

void Army::reorder(Stats* warriorDeath) {
    leave(warriors, warriorDeath);
    if (warriors.empty()) {
        auto& armies = AdministratorRansak::Armies;
        std::erase_if(armies, [this](const auto& a) { return a.get() == this; });
        // A mission column's escort reward comes with the missions.
        Destroy(gameObject(), 12);
        return;
    }
    for (const Ref<Stats>& w : warriors)
        if (w && w->state == Stats::State::Idle) w->state = Stats::State::Combat;
    takePosts(warriors, numbers, views);
}
