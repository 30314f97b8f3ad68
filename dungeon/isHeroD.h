// The level scripts' test for the hero: the collider that entered is the dungeon controller's `Player`. Named
// apart from the raid maps' `isHero`, linked into the same program: the linker would keep one of the two.
#pragma once

#include "dungeon/AdministratorDungeon.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

inline bool isHeroD(const zd::Collider& other) {
    AdministratorDungeon* admin = AdministratorDungeon::admin;
    return admin && admin->Player && other.transform() == admin->Player->transform();
}
