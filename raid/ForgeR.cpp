// The forge's panel.
#include "raid/ForgeR.h"

#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

// Plugs the forge's panel into the inherited tap, which opens it only after the taking with the
// hero present.
ZD_REGISTER(ForgeR) {
    ZD_BASE(TradingPlace);
}

void ForgeR::openPanel() {
    AdministratorRansak::admin->showCanvForge();
}
