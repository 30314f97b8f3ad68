// The level scripts' test for the hero: the collider that entered is the dungeon controller's `Player`.
#pragma once

#include "dungeon/AdministratorDungeon.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

inline bool isHero(const zd::Collider& other) {
    AdministratorDungeon* admin = AdministratorDungeon::admin;
    return admin && admin->Player && other.transform() == admin->Player->transform();
}
