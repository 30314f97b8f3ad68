// The hero's third-person control's registration.
#include "combat/playerController.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(playerController) {
    ZD_METHOD(changeCameraOn);
    ZD_METHOD(changeCameraOff);
}

// The heading hand-over between the body, the pivot and the object comes with the hero's control.
void playerController::changeCameraOn() {}
void playerController::changeCameraOff() {}
