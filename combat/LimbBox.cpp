// The limbs' contacts.
#include "combat/LimbBox.h"

#include "combat/Stats.h"
#include "platform/Collider.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Each box needs both references set: without its owner or its stats it strikes nothing.
ZD_REGISTER(WeaponBear) {
    ZD_FIELD(character);
    ZD_FIELD(stats);
}
ZD_REGISTER(WeaponGiant) {
    ZD_FIELD(character);
    ZD_FIELD(stats);
}
ZD_REGISTER(WeapFoot) {
    ZD_FIELD(character);
    ZD_FIELD(stats);
}
ZD_REGISTER(WeaponButcher) {
    ZD_FIELD(character);
    ZD_FIELD(stats);
}

bool limbStrikes(bool open, const Stats* stats, const Collider& other) {
    // The null test must precede reading `heal`. Leaving out triggers means a foe's solid body
    // counts, but not trigger colliders carrying the same tag.
    return open && stats && stats->heal > 0 && other.CompareTag(stats->Foes) && !other.isTrigger;
}

void WeaponBear::OnTriggerStay(Collider& other) {
    // Uses the stay event, so a foe already inside when the window opens is struck as well.
    if (character && limbStrikes(character->attackB, stats, other)) character->hit(other.transform());
}

void WeaponGiant::OnTriggerStay(Collider& other) {
    if (character && limbStrikes(character->attackW, stats, other)) character->hit(other.transform());
}

void WeapFoot::OnTriggerStay(Collider& other) {
    // Shares its `GiantAI` with the weapon's box, and so the list of hits: a foe struck by one is
    // not struck by the other until the windows close.
    if (character && limbStrikes(character->attackK, stats, other)) character->hit(other.transform());
}

void WeaponButcher::OnTriggerStay(Collider& other) {
    // Tests `attackB` only; whether the blow takes the powers is settled in `hit`.
    if (character && limbStrikes(character->attackB, stats, other)) character->hit(other.transform());
}
