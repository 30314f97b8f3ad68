// The raid's panels: the mission reward, and closing them all.
#include "raid/AdministratorRansak.h"

using namespace zd;

Routine AdministratorRansak::showCanvAddGems(float time) {
    mission = 0;
    gems += 50;
    // The saved gems and mission keys and the panel come with the mission reward itself.
    (void)time;
    co_return;
}

void AdministratorRansak::closeAll() {
    // The raid panels close themselves here once they exist.
}
