// The hero's own body at a place.
#include "raid/Presence.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "raid/AdministratorRansak.h"

bool isHero(const zd::Collider& other) {
    const AdministratorRansak* admin = AdministratorRansak::admin;
    return admin && admin->PlayerB && other.transform() == admin->PlayerB->transform();
}
