// The dressing of the map once the roster's templates are in: buildings on their spots, the mission object.
#include "platform/Text.h"
#include "raid/AdministratorRansak.h"
#include "raid/Dressing.h"
#include "raid/ransak/Controller.h"

using namespace zd;
using ransak::need;
using ransak::show;

void AdministratorRansak::build() {
    for (int i = 0; i < int(Places.size()); ++i) creteBuilding(i);
    if (missionPlace != level) return;
    show(textGems, "+50");
    show(textGemsTrader, "+50");
    if (!Missions.empty()) {
        const int a = Random::Range(0, int(Missions.size()) - 1);
        const int yaw = Random::Range(0, 359);
        // A mission type the scene holds no object for places nothing.
        if (mission >= 0 && mission < int(missionObj.size()) && Missions[std::size_t(a)]) {
            const Transform& spot = *Missions[std::size_t(a)];
            missionObj[std::size_t(mission)].InstantiateAsync(spot.position(), dressingRotation(spot, yaw));
        }
    }
    if (missionImg) missionImg->SetActive(true);
    if (mission >= 0 && mission < int(missions.size()))
        localizedSetText("Mission", missions[std::size_t(mission)], ".", missionText);
}

void AdministratorRansak::creteBuilding(int i) {
    // A spot beyond the scene's templates stays empty.
    if (BuildingsAd.empty() || !Places.at(std::size_t(i))) return;
    const int k = Random::Range(0, int(BuildingsAd.size()) - 1);
    const int yaw = Random::Range(0, 359);
    const AssetReference building = BuildingsAd[std::size_t(k)];
    BuildingsAd.erase(BuildingsAd.begin() + k);
    const Transform& spot = *Places[std::size_t(i)];
    building.InstantiateAsync(spot.position(), dressingRotation(spot, yaw));
}
