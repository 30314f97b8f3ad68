// The dweller's talk range.
#include "city/npc.h"

#include "city/AdministratorCity.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

// Offers a talk while the hero stands in the trigger: entering hands this dweller's object to the
// city controller, leaving withdraws the offer, and without a controller neither acts.
ZD_REGISTER(npc) {
    ZD_FIELD(name);
    ZD_FIELD(position);
    ZD_FIELD(voice);
}

void npc::OnTriggerEnter(zd::Collider& other) {
    if (other.CompareTag("Player") && AdministratorCity::admin) AdministratorCity::admin->enableTalk(gameObject());
}

void npc::OnTriggerExit(zd::Collider& other) {
    if (other.CompareTag("Player") && AdministratorCity::admin) AdministratorCity::admin->disableTalk();
}
