// The castle's tap.
#include "raid/CastelGui.h"

#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Castel.h"

// On a completed tap, stores the castle as clickedCastel and only then has the controller show the
// panel.
ZD_REGISTER(CastelGui) {
    ZD_FIELD(castel);
}

void CastelGui::OnPointerUp() {
    if (!tap.released()) return;
    AdministratorRansak::clickedCastel = castel;
    AdministratorRansak::admin->showCanvCastel();
}
