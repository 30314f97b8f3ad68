// The altar spot: the powers' statics, the hero's presence, the tap and its nearest side.
#include "raid/AltarR.h"

#include <limits>

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Presence.h"

using namespace zd;

// Hands the scene's lightning and bear to the statics once at start, then lets the trigger events
// keep the hero's presence current. The release of a tap reads that flag and either opens the
// altar's panel or offers a walk to the point nearestPoint picks.
ZD_REGISTER(AltarR) {
    ZD_FIELD(Points);
    ZD_FIELD(thunder);
    ZD_FIELD(bear);
}

void AltarR::Start() {
    Thunder = thunder;
    Bear = bear;
}

void AltarR::OnTriggerEnter(Collider& other) {
    if (isHero(other)) player = true;
}

void AltarR::OnTriggerExit(Collider& other) {
    if (isHero(other)) player = false;
}

// With no hero the first listed point is returned as it is, null included; otherwise null entries
// are skipped, and null comes back when none is left.
Transform* AltarR::nearestPoint() const {
    const GameObject* hero = AdministratorRansak::admin ? AdministratorRansak::admin->PlayerB.get() : nullptr;
    if (!hero) return Points.empty() ? nullptr : Points.front().get();
    const Vector3 at = hero->transform()->position();
    Transform* best = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Ref<Transform>& p : Points) {
        if (!p) continue;
        const float d = Vector3::Distance(at, p->position());
        // Strictly less keeps the earlier point on a tie: distances 5, 3, 3 pick the second.
        if (d < nearest) {
            nearest = d;
            best = p.get();
        }
    }
    return best;
}

void AltarR::OnPointerUp() {
    if (!tap.released()) return;
    AdministratorRansak& admin = *AdministratorRansak::admin;
    if (player) {
        AdministratorRansak::clickedAltar = transform();
        admin.showCanvAltar();
        return;
    }
    Point = nearestPoint();
    admin.showCanvPlaces(Point, "Ransak", "Altar", "Ransak", "Travel");
}
