// The end of a raid: victory and defeat.
#include "raid/AdministratorRansak.h"

using namespace zd;

Routine AdministratorRansak::win() {
    // The rewards and the win panel come with the victory.
    co_return;
}

Routine AdministratorRansak::lost() {
    strCamera = false;
    movePlayer = false;
    // The HUD slide and the return to the city come with the defeat panel.
    co_return;
}
