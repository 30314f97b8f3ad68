// Choosing an altar power: its button shows chosen and the last one's plain, and its description is shown.
#include "raid/buttonAltarP.h"

#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

ZD_REGISTER(buttonAltarP) {
    ZD_FIELD(power);
    ZD_METHOD(clicPower);
}

void buttonAltarP::clicPower() {
    AdministratorRansak& a = *AdministratorRansak::admin;
    a.clickSound();
    // Resting, the altar takes no choice.
    if (AdministratorRansak::timeAltar != 0) return;
    AdministratorRansak::powerSelected = true;
    a.showPowerButton(AdministratorRansak::powerAltar, false);
    AdministratorRansak::powerAltar = power;
    a.showPowerButton(power, true);
    AdministratorRansak::localizedSetText("Ransak", "Power" + toText(power), "", a.textDescriptionAltar);
}
