// The floating life bar faces the battle's viewing point.
#include "combat/BarLife.h"

#include "combat/Battle.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(BarLife) {}

void BarLife::Update() {
    const Battle* battle = Battle::current();
    if (Transform* eye = battle ? battle->viewPoint() : nullptr) transform()->LookAt(*eye);
}
