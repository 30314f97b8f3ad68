// The pool's victim and its poison chains.
#include "dungeon/PoisonD.h"

#include "dungeon/AdministratorDungeon.h"
#include "dungeon/StatsD.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(PoisonD) {
    ZD_FIELD(time);
    ZD_FIELD(soundPoison);
}

void PoisonD::Start() {
    stats = nullptr;
}

void PoisonD::OnDisable() {
    stats = nullptr;
}

bool PoisonD::counts(const Collider& other) {
    return other.CompareTag("TeamB") && !other.isTrigger;
}

void PoisonD::OnTriggerEnter(Collider& other) {
    if (!counts(other)) return;
    stats = other.gameObject()->GetComponent<StatsD>();
    StartCoroutine(poison());
}

void PoisonD::OnTriggerExit(Collider& other) {
    if (counts(other)) stats = nullptr;
}

// Each entry runs a chain of its own; a chain ends at its first check after the victim has gone.
Routine PoisonD::poison() {
    for (;;) {
        co_await wait(time);
        if (!stats) co_return;
        if (AdministratorDungeon* admin = AdministratorDungeon::admin) admin->makeSound(soundPoison, 2);
        stats->heal *= 0.9f;
        stats->updateLife();
        co_await wait(time + 2);
    }
}
