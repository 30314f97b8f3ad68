// The toll.
#include "raid/dialoguesBuy.h"

#include <algorithm>

#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Presence.h"
#include "raid/ransak/Controller.h"

using namespace zd;

// The hero's first entry takes the toll and sets done, which turns later entries away.
ZD_REGISTER(dialoguesBuy) {
    ZD_FIELD(done);
}

void dialoguesBuy::OnTriggerEnter(Collider& other) {
    AdministratorRansak* admin = AdministratorRansak::admin;
    if (done || !admin || !isHero(other)) return;
    // With 25 gold the difference is -15, which becomes 0, and the toll still counts as paid.
    AdministratorRansak::gold = std::max(0.f, AdministratorRansak::gold - toll);
    ransak::show(admin->textGold, toText(AdministratorRansak::gold));
    admin->coinsSound();
    done = true;
}
