// The enemy's offensives from its castles.
#include "raid/AdministratorRansak.h"

using namespace zd;

Routine AdministratorRansak::attacks() {
    // The enemy's offensives come with the castles.
    co_return;
}
