// The altar's panel and its powers.
#include "raid/AdministratorRansak.h"

void AdministratorRansak::showCanvAltar() {
    // The altar's powers come with their own panel.
}
