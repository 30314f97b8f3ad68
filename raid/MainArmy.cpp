// The player's army's members that a member's death uses.
#include "raid/MainArmy.h"

#include <string>

#include "combat/Stats.h"
#include "core/Variables.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Posts.h"
#include "raid/Warriors.h"

using namespace zd;

ZD_REGISTER(MainArmy) {
    ZD_FIELD(numbers);
    ZD_FIELD(views);
}

void MainArmy::Awake() {
    AdministratorRansak::mainArmy = this;
}

void MainArmy::reorder(Stats* warriorDeath) {
    if (warriorDeath->rank == Stats::Rank::skeleton) {
        --skeletons;
    } else if (warriorDeath->rank == Stats::Rank::soldier) {
        std::string& count = Warriors::zidadozWarriors.at(std::size_t(warriorDeath->type - 1));
        count = std::to_string(std::stoi(count) - 1);
    }
    --Warriors::army;
    AdministratorRansak::admin->updateAttackers();
    leave(warriorsPlayer, warriorDeath);
    // On difficulty 3 the troops' posts start at slot 6.
    takePosts(warriorsPlayer, numbers, views, Variables::difficulty == 3 ? 6 : 0);
    updateDistance();
}

void MainArmy::removeHero(Stats* warriorDeath) {
    leave(companionsPlayer, warriorDeath);
}

void MainArmy::updateDistance() {
    // The follow distance by army size comes with the army's formation.
}

// The army's march into and out of a building comes with the army's formation.
void MainArmy::enter(Transform*) {}

Routine MainArmy::Exit(Ref<Transform>) { co_return; }
