// The dungeon hero's control and the win's hand-over to the fixed camera.
#include "dungeon/playerControllerD.h"

#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(playerControllerD) {
    ZD_BASE(HeroControl);
    ZD_METHOD(changeCameraOff);
}

namespace {
const HeroRules kDungeonRules{.startsEnabled = true, .idlesWhileLocked = false};
}  // namespace

playerControllerD::playerControllerD() : HeroControl(kDungeonRules) {}

void playerControllerD::changeCameraOff() {
    letGo();
    // The heading is not handed to the object: the win places the hero itself.
    if (character) character->setRotation(Quaternion::identity());
    if (camera) camera->setRotation(Quaternion::identity());
}
