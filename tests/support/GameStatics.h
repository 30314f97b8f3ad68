// A fresh run for every test and benchmark that plays a scene: each class that owns statics resets its own.
#pragma once

#include "city/AdministratorCity.h"
#include "city/InventoryC.h"
#include "city/Mission.h"
#include "city/Money.h"
#include "city/Shop.h"
#include "combat/MainAI.h"
#include "core/MenuAdmin.h"
#include "core/Variables.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/InventoryD.h"
#include "dungeon/creaturesD.h"
#include "raid/AdministratorRansak.h"
#include "raid/AltarR.h"
#include "raid/Inventory.h"
#include "raid/MainArmy.h"
#include "raid/PortalR.h"
#include "raid/Warriors.h"
#include "raid/spawnerMissionKorlan.h"

namespace zd::testing {

// Calls resetStatics() on one class after another, so that values an earlier scene left in their
// statics do not carry over into the next test or benchmark of the same process. The list is kept
// by hand: a class that gains a resetStatics() needs its include and its call added here, or its
// old values live on. Statics a test sets itself, such as Variables::cityD in firstMapSave, belong
// after this call.
inline void resetGameStatics() {
    Variables::resetStatics();
    MenuAdmin::resetStatics();
    Warriors::resetStatics();
    Inventory::resetStatics();
    AdministratorRansak::resetStatics();
    AdministratorCity::resetStatics();
    InventoryC::resetStatics();
    Shop::resetStatics();
    Mission::resetStatics();
    Money::resetStatics();
    InventoryD::resetStatics();
    AdministratorDungeon::resetStatics();
    creaturesD::resetStatics();
    MainArmy::resetStatics();
    PortalR::resetStatics();
    MainAI::resetStatics();
    AltarR::resetStatics();
    spawnerMissionKorlan::resetStatics();
}

}  // namespace zd::testing
