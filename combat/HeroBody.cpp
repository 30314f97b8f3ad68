// The modular body's registration and part tables.
#include "combat/HeroBody.h"

#include "platform/TypeRegistry.h"

// Expands the same two part lists into registered fields and into name tables, so the two stay in
// step. The tables hold member pointers, not objects, and one copy serves all bodies.
ZD_REGISTER(HeroBody) {
#define ZD_BODY_REGISTER(n) ZD_FIELD(n);
    ZD_HELMET_PARTS(ZD_BODY_REGISTER)
    ZD_ARMOUR_PARTS(ZD_BODY_REGISTER)
#undef ZD_BODY_REGISTER
}

#define ZD_BODY_ENTRY(n) {#n, &HeroBody::n},

const PartTable<HeroBody>& HeroBody::helmetParts() {
    static const PartTable<HeroBody> table = {ZD_HELMET_PARTS(ZD_BODY_ENTRY)};
    return table;
}

const PartTable<HeroBody>& HeroBody::armourParts() {
    static const PartTable<HeroBody> table = {ZD_ARMOUR_PARTS(ZD_BODY_ENTRY)};
    return table;
}
