// The dungeon fighter's powers, and the boss's draw.
#include "dungeon/PowersD.h"

#include "dungeon/StatsD.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(PowersD) {
    ZD_BASE(FighterPowers);
}

Fighter& PowersD::fighter() const { return *myStats; }

void PowersD::Start() {
    myStats = gameObject()->GetComponent<StatsD>();
    if (myStats->type == StatsD::Type::boss) fill();
    startUp();
}

void PowersD::fill() {
    // Flags of the boss's template stay; the draw adds one.
    bool* const drawable[] = {&penetration, &obstinacy, &mortal,  &reflection,    &specialDefense,
                              &triple,      &doble,     &vampirism, &specialAttack, &fury};
    *drawable[Random::Range(0, 9)] = true;
}
