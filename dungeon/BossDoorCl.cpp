// The boss room's closing.
#include "dungeon/BossDoorCl.h"

#include "dungeon/AdministratorDungeon.h"
#include "dungeon/BossDoor.h"
#include "dungeon/isHeroD.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(BossDoorCl) {
    ZD_FIELD(bossDoor);
    ZD_FIELD(entry);
    ZD_FIELD(trap);
}

void BossDoorCl::OnTriggerEnter(Collider& other) {
    if (!isHeroD(other)) return;
    // openB is cleared at the end, so later passes stop here until the door has been opened again.
    if (!bossDoor || !bossDoor->openB) return;
    if (entry) entry->setEnabled(false);
    if (bossDoor->wall) bossDoor->wall->SetActive(true);
    if (trap) trap->SetActive(true);
    // The door's next Update starts turning the leaves back; the wall already bars the way
    // meanwhile.
    bossDoor->openB = false;
}
