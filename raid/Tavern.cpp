// The tavern: its watch for attack columns, the entry of the army's units, the tap.
#include "raid/Tavern.h"

#include "combat/Stats.h"
#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/Door.h"

using namespace zd;

ZD_REGISTER(Tavern) {
    ZD_FIELD(door);
    ZD_FIELD(Army);
    ZD_METHOD(idle);
}

void Tavern::Start() {
    invoke(&Tavern::idle, 1);
}

void Tavern::idle() {
    // The check runs about once a second, so a column can be in range that long before the hero is
    // put out.
    if (In && !accepted()) AdministratorRansak::admin->exit();
    // Each pass books the next; an early return above would end the watch.
    invoke(&Tavern::idle, 1);
}

bool Tavern::accepted() const {
    // Strict comparison: a nearest column at exactly 30 refuses entry, at 30.5 it does not.
    return nearestColumn(transform()->position()) > columnRange;
}

void Tavern::enter(Stats* soldier) {
    Door::takeIn(*soldier, "TeamB");
}

void Tavern::OnPointerUp() {
    if (!tap.released()) return;
    AdministratorRansak::clickedTavern = this;
    AdministratorRansak::admin->showCanvTavern();
}
