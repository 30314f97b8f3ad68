// The guard troop: its muster, the posts after a death, and the hand-over of its place.
#include "raid/GuardsArmy.h"

#include <algorithm>
#include <stdexcept>

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/ForgeR.h"
#include "raid/MarketR.h"
#include "raid/Posts.h"
#include "raid/Town.h"
#include "raid/Warriors.h"

using namespace zd;

// Musters a troop of randomly drawn knights and follows its losses to the last one. The start
// registers the place and the troop with the administrator and sets the muster going; its spawns
// are asynchronous, so a knight joins warriors only once loaded. Each death comes in through
// reorder, which reposts the survivors or, with none left, starts the taking of the place, unlists
// the troop and schedules the removal of its object.
ZD_REGISTER(GuardsArmy) {
    ZD_FIELD(town);
    ZD_FIELD(market);
    ZD_FIELD(forge);
    ZD_FIELD(numbers);
    ZD_FIELD(views);
}

void GuardsArmy::Start() {
    size = float(Warriors::armySize);
    // The draw includes both ends, so the - 1 makes the maximum exclusive: limits of 1 and 4 give
    // tiers 1 to 3.
    warriorsType = Warriors::knightsTypesAd.at(
        std::size_t(Random::Range(Warriors::minKnigtsArmy, Warriors::maxKnigtsArmy - 1)));
    warriors.clear();
    StartCoroutine(muster());
    AdministratorRansak::admin->addPlaces();
    AdministratorRansak::GuardArmys.push_back(this);
}

Routine GuardsArmy::muster() {
    int j = 0;
    for (int i = 0; i < int(size); ++i) {
        createWarrior(i, j);
        // Six views are used in turn, so the seventh knight takes the first one again, while each
        // knight has a post of its own.
        j = (j + 1) % 6;
        co_await wait(musterGap);
    }
}

void GuardsArmy::createWarrior(int i, int j) {
    if (warriorsType.empty()) throw std::logic_error("the guard troop '" + name() + "' has no knights to muster");
    const AssetReference& ref = warriorsType[std::size_t(Random::Range(0, int(warriorsType.size()) - 1))];
    const Ref<Transform> number = numbers.at(std::size_t(i));
    const Ref<Transform> view = views.at(std::size_t(j));
    const Ref<GuardsArmy> self = this;
    ref.InstantiateAsync(number->position(), number->rotation())
        .onCompleted([self, number, view](const AsyncHandle<GameObject*>& op) {
            // The load can finish after the troop is gone, so self is tested before its list and
            // transform are used.
            if (!self || !op.succeeded()) return;
            GameObject* go = op.result();
            Stats* unit = go->GetComponent<Stats>();
            if (!unit) throw std::logic_error("the guard troop's knight '" + go->name + "' has no Stats");
            go->transform()->SetParent(self->transform());
            self->warriors.push_back(unit);
            unit->command = self->gameObject();
            unit->Commander = Stats::Command::guards;
            unit->number = number;
            unit->view = view;
        });
}

void GuardsArmy::reorder(Stats* warriorDeath) {
    leave(warriors, warriorDeath);
    if (!warriors.empty()) {
        // Only idle survivors are switched to combat; those in another state keep it.
        for (const Ref<Stats>& w : warriors)
            if (w && w->state == Stats::State::Idle) w->state = Stats::State::Combat;
        takePosts(warriors, numbers, views);
        return;
    }
    // The taking runs here, on the troop's object, which outlives it.
    if (town)
        StartCoroutine(town->destroy());
    else if (market)
        StartCoroutine(market->destroy());
    else if (forge)
        StartCoroutine(forge->destroy());
    else
        StartCoroutine(destroy());
    // The troop leaves the shared list at once, although its object stays for the taking.
    auto& troops = AdministratorRansak::GuardArmys;
    std::erase_if(troops, [this](const auto& a) { return a.get() == this; });
    if (bear) {
        // The bear's own transform becomes its post and facing, so neither refers to the troop's
        // markers any more.
        bear->number = bear->transform();
        bear->view = bear->transform();
    }
    // The taking needs 4 + 4 = 8 s for a market or forge and 6 s for a plain place. A removal
    // delay below that would stop the routine before the place is counted.
    Destroy(gameObject(), removal);
}

Routine GuardsArmy::destroy() {
    co_await wait(6);
    AdministratorRansak::placesB += 1;
    AdministratorRansak::admin->updatePlaces();
}
