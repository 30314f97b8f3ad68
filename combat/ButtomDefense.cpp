// The block's hold button.
#include "combat/ButtomDefense.h"

#include "combat/HeroControl.h"
#include "platform/TypeRegistry.h"

// Supplies the hero's block routine as the action of the shared hold button.
ZD_REGISTER(ButtomDefense) {
    ZD_BASE(HoldButton);
}

zd::Routine ButtomDefense::action(HeroControl& hero) {
    return hero.block();
}
