// The castle members that a defender's death uses.
#include "raid/Castel.h"

#include "combat/Stats.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Posts.h"

using namespace zd;

ZD_REGISTER(Castel) {
    ZD_FIELD(Foes);
    ZD_FIELD(Team);
    ZD_FIELD(numbers);
    ZD_FIELD(views);
}

Routine Castel::replace(Ref<Stats> warriorDeath, Ref<Transform> number, Ref<Transform> view) {
    leave(warriors, warriorDeath.get());
    if (Team == "TeamB") AdministratorRansak::admin->updateDeffenders(-1);
    help();
    AdministratorRansak::clickedCastel = this;
    // Replacements under way queue up: each waits 0.5 s longer than the one before.
    time += 0.5f;
    co_await wait(time);
    if (warriorsIn > 0 && int(warriors.size()) < warriorsOut) {
        --warriorsIn;
        createWarrior(number, view);
    } else if (!warriors.empty()) {
        takePosts(warriors, numbers, views);
    } else if (state == State::Combat) {
        StartCoroutine(changeTeam());
    }
    time -= 0.5f;
}

void Castel::help() {
    for (const Ref<Stats>& w : warriors)
        if (w && w->state == Stats::State::Idle) w->state = Stats::State::Combat;
}

void Castel::createWarrior(Ref<Transform>, Ref<Transform>) {
    // The muster from the castle's templates comes with the castle.
}

Routine Castel::changeTeam() {
    // The capture comes with the castle.
    co_return;
}

void Castel::updateCastel() {
    // The garrison refill of a town's reward comes with the castle.
}
