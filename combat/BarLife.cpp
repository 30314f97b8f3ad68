// The floating life bar faces the raid's viewing point.
#include "combat/BarLife.h"

#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

ZD_REGISTER(BarLife) {}

void BarLife::Update() {
    AdministratorRansak* admin = AdministratorRansak::admin;
    if (admin && admin->eye) transform()->LookAt(*admin->eye);
}
