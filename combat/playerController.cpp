// The field hero's control and its heading hand-over between the views.
#include "combat/playerController.h"

#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(playerController) {
    ZD_BASE(HeroControl);
    ZD_METHOD(changeCameraOn);
    ZD_METHOD(changeCameraOff);
}

namespace {
// The raid controller switches it on for the third-person view.
const HeroRules kFieldRules{.startsEnabled = false, .idlesWhileLocked = true};
}  // namespace

playerController::playerController() : HeroControl(kFieldRules) {}

void playerController::changeCameraOn() {
    changeAnimation("Idle");
    // A hero without a body of its own turns as a whole in both views.
    if (!character || !camera) return;
    const float y = transform()->eulerAngles().y;
    transform()->setRotation(Quaternion::identity());
    character->setEulerAngles({0, y, 0});
    camera->setEulerAngles({0, y, 0});
}

void playerController::changeCameraOff() {
    // The strategic view ends a swing or block under way; its flags go with it.
    letGo();
    getRay = false;
    changeAnimation("Idle");
    if (!character || !camera) return;
    const float y = character->eulerAngles().y;
    character->setRotation(Quaternion::identity());
    camera->setRotation(Quaternion::identity());
    transform()->setEulerAngles({0, y, 0});
}
