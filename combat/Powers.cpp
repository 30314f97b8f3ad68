// The field fighter's powers.
#include "combat/Powers.h"

#include "combat/Stats.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Ties the shared powers to the Stats on the same object; fighter() needs the myStats that Start
// sets.
ZD_REGISTER(Powers) {
    ZD_BASE(FighterPowers);
}

Fighter& Powers::fighter() const { return *myStats; }

void Powers::Start() {
    myStats = gameObject()->GetComponent<Stats>();
    startUp();
}
