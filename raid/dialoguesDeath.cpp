// The captain's death dialogue: kept only on the easiest step at the easiest difficulty, and the place it
// counts when closed.
#include "raid/dialoguesDeath.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

ZD_REGISTER(dialoguesDeath) {
    ZD_BASE(RaidDialogue);
}

void dialoguesDeath::Start() {
    takeSource();
    // Removed, the captain counts his place himself.
    if (!(condition == "d1" && onDifficulty())) Destroy(gameObject());
}

void dialoguesDeath::show() {
    closed = false;
    DialogueBox::show();
}

void dialoguesDeath::close() {
    if (closed) return;
    closed = true;
    DialogueBox::close();
    StartCoroutine(updatePlaces());
}

Routine dialoguesDeath::updatePlaces() {
    co_await wait(6);
    AdministratorRansak::placesB += 1;
    AdministratorRansak::admin->updatePlaces();
}
