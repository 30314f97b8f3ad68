// The block's hold button.
#include "combat/ButtomDefense.h"

#include "combat/playerController.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(ButtomDefense) {
    ZD_BASE(HoldButton);
}

zd::Routine ButtomDefense::action(playerController& hero) {
    return hero.block();
}
