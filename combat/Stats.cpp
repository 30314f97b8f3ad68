// The field fighter: start-up by owner and rank, the life and energy bars, death and the report to the owner.
#include "combat/Stats.h"

#include "combat/Battle.h"
#include "combat/Powers.h"
#include "combat/playerController.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Render.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(Stats) {
    ZD_BASE(Fighter);
    ZD_FIELD(type);
    ZD_FIELD(Commander);
    ZD_FIELD(rank);
    ZD_FIELD(command);
    ZD_FIELD(move3D);
}

namespace {
const FighterRules kFieldRules{};
}  // namespace

Stats::Stats() : Fighter(kFieldRules) {}

FighterPowers& Stats::flags() const { return *power; }

// ---- start-up ----

void Stats::Start() {
    lookUpParts();
    agent = gameObject()->GetComponent<NavMeshAgent>();
    power = gameObject()->GetComponent<Powers>();

    Battle* battle = Battle::current();
    if (battle && gameObject() == battle->hero()) {
        playercontrol = gameObject()->GetComponent<playerController>();
        level = battle->heroLevel();
        battle->heroReported(*this);
        scaleAsHero(battle->heroItems());
    } else {
        // A bare scene keeps the fighter's own level.
        if (battle) {
            if (rank == Rank::hero)
                level = battle->heroLevel();
            else if (type >= 1 && type <= 7)
                level = battle->troopLevel(type);
            else
                level = battle->knightsLevel();
        }
        scaleAsFighter();
    }
    startRegeneration();
    readyA = true;
    readyD = true;
    if (battle && battle->plague()) {
        heal *= 0.5f;
        battle->plagueHalved(*this);
    }
    healMax = heal;
    energyMax = energy;
}

// ---- the battle's side ----

bool Stats::soundOn() const {
    const Battle* battle = Battle::current();
    return battle && battle->soundOn();
}

// Only under third-person control does the hero hold his shield against a blow.
bool Stats::shieldBlocks(Transform* enemy) const {
    return move3D && enemy && facing(enemy) && playercontrol->shild;
}

void Stats::thin() {
    if (agent) agent->radius = thinAgent;
    if (myCollider) myCollider->radius = thinBody;
}

// ---- death ----

void Stats::die() {
    state = State::Death;
    if (Commander != Command::main) {
        fallAndGo();
    } else if (rank == Rank::player) {
        // The hero's body stays on the map; the defeat runs on it.
        if (Battle* battle = Battle::current()) battle->heroFell(*this);
    }
    if (Battle* battle = Battle::current()) battle->unlist(transform(), Tag);
    StartCoroutine(soundDie());
    target = transform();
    if (animator) animator->SetBool("Death", true);
    if (agent) {
        if (agent->enabled()) agent->isStopped = true;
        agent->setEnabled(false);
    }
}

void Stats::warnDeath() {
    Battle* battle = Battle::current();
    if (!battle) return;
    if (CompareTag("TeamA"))
        battle->unlist(transform(), "TeamA");
    else if (CompareTag("TeamB"))
        battle->unlist(transform(), "TeamB");
    if (type == 0) battle->addGold(12);
    battle->fell(*this);
}

Routine Stats::updatePlaces() {
    co_await wait(6);
    if (Battle* battle = Battle::current()) battle->placeTaken();
}

// ---- bars ----

void Stats::showEnergy() {
    if (rank != Rank::player) return;
    if (Battle* battle = Battle::current()) battle->heroEnergy(barFill(energy, energyMax));
}

void Stats::updateLife() {
    if (rank == Rank::player) {
        if (Battle* battle = Battle::current()) battle->heroLife(barFill(heal, healMax));
        return;
    }
    // While the floating bars are off the template keeps this one hidden.
    Battle* battle = Battle::current();
    if (!battle || !battle->lifeBarsOn() || !lifeBar) return;
    worldBar(*lifeBar, heal, healMax, true);
}
