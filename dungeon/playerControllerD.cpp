// The dungeon hero's control's registration.
#include "dungeon/playerControllerD.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(playerControllerD) {
    ZD_METHOD(changeCameraOff);
}

void playerControllerD::changeCameraOff() {
    shild = attack = attacking = defending = false;
}
