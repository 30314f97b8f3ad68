// The mission boss's spawner.
#include "raid/spawnerMissionBoss.h"

#include "combat/Stats.h"
#include "platform/TypeRegistry.h"
#include "raid/Warriors.h"

using namespace zd;

ZD_REGISTER(spawnerMissionBoss) {
    ZD_BASE(MissionFighterSpawner);
}

void spawnerMissionBoss::OnEnable() {
    if (done) return;
    StartCoroutine(create());
    done = true;
}

Routine spawnerMissionBoss::create() {
    turnAtRandom(*this);
    co_await wait(1);
    Stats& boss = placeFighter();
    // Before its own start, where the knights' level scales it further.
    boss.heal = boss.heal * (float(Warriors::armySize) / 10);
}
