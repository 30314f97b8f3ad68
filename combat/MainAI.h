// The hero's AI in the strategic view: walks the hero to the tapped point and fights on the way. Here: the
// members the raid controller's view switches call; the walk, the orders and the fights are added with the
// strategic view itself.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace zd {
class GameObject;
}

class MainAI : public zd::Behaviour {
public:
    zd::Ref<zd::GameObject> bannerOld;  // the last order banner planted

    void changeAnimation(const std::string& animation);
    void reloadAnimation();
    void searchEnemy();
    void moveToPoint(zd::Vector3 point);
};
