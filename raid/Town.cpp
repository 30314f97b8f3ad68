// A town: its dressing, its tap and its reward.
#include "raid/Town.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Burn.h"
#include "raid/Warriors.h"

using namespace zd;

// Dresses the town with a well and houses at start, shows its panel on a tap and pays out its
// reward. A defence reward takes its amount from the controller at start, and both the panel and
// giveReward then use that value.
ZD_REGISTER(Town) {
    ZD_BASE(GuardedPlace);
    ZD_FIELD(reward);
    ZD_FIELD(amount);
    ZD_FIELD(Army);
    ZD_FIELD(wellPlace);
    ZD_FIELD(housePlace1);
    ZD_FIELD(housePlace2);
    ZD_FIELD(housePlace3);
    ZD_FIELD(Wells);
    ZD_FIELD(Houses);
}

namespace {

// Both callers check that the list has entries before drawing; `what` only names the kind in the
// error.
const Template& drawn(const std::vector<Ref<Template>>& list, const char* what) {
    const Ref<Template>& t = list.at(std::size_t(Random::Range(0, int(list.size()) - 1)));
    if (!t) throw std::logic_error(std::string("a town's ") + what + " template is missing");
    return *t;
}

}  // namespace

void Town::Start() {
    // Without house templates the town gets no well either.
    if (!Houses.empty()) {
        if (!Wells.empty() && wellPlace)
            Instantiate(drawn(Wells, "well"), wellPlace->position(), wellPlace->rotation(), transform());
        // One layout is used whole: 0, 1 and 2 pick housePlace1, housePlace2 and housePlace3.
        const int layout = Random::Range(0, 2);
        housePlace = layout == 0 ? housePlace1 : layout == 1 ? housePlace2 : housePlace3;
        for (const Ref<Transform>& place : housePlace) {
            if (!place) continue;
            GameObject* house = Instantiate(drawn(Houses, "house"), place->position(), place->rotation(), transform());
            // The houses burn with the town.
            Burn* burn = house->GetComponent<Burn>();
            // A house without a fire, or a town without one, simply skips the linking.
            if (burn && burn->fire && Fire) burn->fire->transform()->SetParent(Fire->transform());
        }
    }
    if (reward == Reward::Defense) amount = AdministratorRansak::admin->townDefense;
}

void Town::tapped() {
    AdministratorRansak::admin->showCanvTown(int(reward), amount, defeated, Army);
}

void Town::giveReward() {
    AdministratorRansak& admin = *AdministratorRansak::admin;
    if (reward == Reward::Gold) {
        admin.addGold(amount);
        // Gold towns stop here, so they do not add to `towns` or to the defenders.
        return;
    }
    Warriors::armyCatelB += amount;
    AdministratorRansak::towns += 1;
    admin.updateDeffenders(0);
    admin.updateCastels();
}
