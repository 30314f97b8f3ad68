// The hero's strategic-view AI: the members the view switches call.
#include "combat/MainAI.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(MainAI) {
    ZD_FIELD(bannerOld);
    ZD_METHOD(reloadAnimation);
    ZD_METHOD(searchEnemy);
}

// The animation bools, the search and the walk come with the strategic view.
void MainAI::changeAnimation(const std::string&) {}
void MainAI::reloadAnimation() {}
void MainAI::searchEnemy() {}
void MainAI::moveToPoint(Vector3) {}
