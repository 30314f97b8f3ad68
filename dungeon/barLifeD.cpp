// The floating bar faces the dungeon's viewing point.
#include "dungeon/barLifeD.h"

#include "dungeon/AdministratorDungeon.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(barLifeD) {}

void barLifeD::Update() {
    AdministratorDungeon* admin = AdministratorDungeon::admin;
    if (admin && admin->eye) transform()->LookAt(*admin->eye);
}
