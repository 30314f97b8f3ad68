// The fire tower: throws fireballs at the player's side within 30 while the hero is within 40, for the whole
// raid; each combat step begins with a wait of 1 s.
#pragma once

#include "platform/Content.h"
#include "platform/Object.h"
#include "raid/TowerBase.h"

class TheTower : public TowerBase {
public:
    static constexpr Kind kKind{40, 30, 0.5, 0.5, 1};

    zd::Ref<zd::Template> fire;

    TheTower() : TowerBase(kKind) {}

protected:
    void launch(zd::Transform* target) override;
};
