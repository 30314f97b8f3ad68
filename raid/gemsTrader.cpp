// The gems trader's trigger.
#include "raid/gemsTrader.h"

#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Presence.h"

// Nothing here changes the mission, so walking in again reopens the panel while the mission is
// still 1.
ZD_REGISTER(gemsTrader) {}

void gemsTrader::OnTriggerEnter(zd::Collider& other) {
    AdministratorRansak* admin = AdministratorRansak::admin;
    if (admin && AdministratorRansak::mission == 1 && isHero(other)) admin->showCanvBuyGems();
}
