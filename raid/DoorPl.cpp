// A place's door: the hero's entry opens the place's panel.
#include "raid/DoorPl.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/AltarR.h"
#include "raid/ForgeR.h"
#include "raid/MarketR.h"
#include "raid/PortalR.h"

using namespace zd;

// Narrows collisions down to the hero's body, then opens the panel of the first place reference
// that is set.
ZD_REGISTER(DoorPl) {
    ZD_FIELD(forge);
    ZD_FIELD(market);
    ZD_FIELD(portal);
    ZD_FIELD(altar);
}

void DoorPl::OnCollisionEnter(Collision& collision) {
    // The hero's capsule may sit on a child of its body.
    const GameObject* body = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject();
    const AdministratorRansak* admin = AdministratorRansak::admin;
    // The null test on body matters: without a hero PlayerB is null too, and the two would compare
    // equal.
    if (body && admin && body == admin->PlayerB.get()) touched();
}

void DoorPl::touched() {
    AdministratorRansak& admin = *AdministratorRansak::admin;
    if (forge) {
        // A forge not yet defeated ends the choice here, and the touch does nothing.
        if (forge->defeated) admin.showCanvForge();
    } else if (market) {
        if (market->defeated) admin.showCanvMarket();
    } else if (portal) {
        admin.showCanvPortal(portal);
    } else if (altar) {
        // Stored before the panel opens; a portal is passed as an argument instead.
        AdministratorRansak::clickedAltar = altar->transform();
        admin.showCanvAltar();
    }
}
