// The sword's contact.
#include "combat/Weapon.h"

#include "combat/Fighter.h"
#include "combat/HeroControl.h"
#include "platform/Collider.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(Weapon) {
    ZD_FIELD(character);
    ZD_FIELD(stats);
}

void Weapon::OnTriggerStay(Collider& other) {
    // Trigger-stay notices repeat while the bodies overlap, so one swing can reach hit() many
    // times; trigger colliders never count as bodies.
    if (!character->attack || other.isTrigger || !other.CompareTag(stats->Foes)) return;
    character->hit(other.transform());
}
