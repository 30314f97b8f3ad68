// The dungeon fighter's start-up by type, its bars, its shield and its death by type.
#include "dungeon/StatsD.h"

#include "core/PlayerData.h"
#include "core/Variables.h"
#include "dungeon/AdministratorDungeon.h"
#include "dungeon/InventoryD.h"
#include "dungeon/PowersD.h"
#include "dungeon/ghost.h"
#include "dungeon/playerControllerD.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Render.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Sets up a dungeon fighter by its `type` and routes its bars and its death accordingly. `Start`
// scales the fighter, fixes its maxima and then starts regeneration; the hero also publishes his
// figures to `AdministratorDungeon`, while normal creatures and ghosts add themselves to its
// count. `die` handles the body and animation, and `warnDeath` separately tells the controller
// what the death means: one enemy fewer, a win or a loss.
ZD_REGISTER(StatsD) {
    ZD_BASE(Fighter);
    // Content spells the role "Type": its "type" names the component.
    t.field("Type", &StatsD::type);
    ZD_FIELD(energyBar);
}

namespace {
const FighterRules kDungeonRules{.soundDieDelay = 0, .triumphAtFullLife = false};
}

StatsD::StatsD() : Fighter(kDungeonRules) {}

// `power` is looked up in `Start`, so the flags can be read only after that.
FighterPowers& StatsD::flags() const { return *power; }

void StatsD::Start() {
    lookUpParts();
    power = gameObject()->GetComponent<PowersD>();
    if (type == Type::player) {
        // These four are copied before `scaleAsHero` runs, so the controller holds the hero's
        // figures as they stood before scaling.
        AdministratorDungeon::playerHeal = heal;
        AdministratorDungeon::playerEnergy = energy;
        AdministratorDungeon::playerAttack = damage;
        AdministratorDungeon::playerDefense = defense;
        playercontrol = gameObject()->GetComponent<playerControllerD>();
        level = PlayerData::GetInt("playerLevel");
        scaleAsHero(InventoryD::totals());
    } else {
        level = Variables::levelDungeon;
        scaleAsFighter();
        // The boss is not counted, matching `warnDeath`, where its death calls `win` instead of
        // `removeEnemy`.
        if (type != Type::boss)
            if (AdministratorDungeon* admin = AdministratorDungeon::admin) admin->addEnemy();
        agent = gameObject()->GetComponent<NavMeshAgent>();
    }
    // Taken after scaling, so the scaled life and energy become the full marks that the bars and
    // `fury` measure against.
    healMax = heal;
    energyMax = energy;
    readyA = true;
    readyD = true;
    startRegeneration();
}

bool StatsD::soundOn() const { return AdministratorDungeon::sound; }

// The hero holds his shield under the player's hand at all times.
bool StatsD::shieldBlocks(Transform* enemy) const {
    return type == Type::player && facing(enemy) && playercontrol && playercontrol->shild;
}

void StatsD::noteObstinacy() { Debug::Log("obsti"); }

// Exactly half does not count: with a maximum of 200, life 101 gives true and 100 gives false.
bool StatsD::fury() const { return heal > healMax * 0.5f; }

// ---- bars ----

void StatsD::showEnergy() {
    // Normal creatures and ghosts match neither branch, so their energy is not drawn.
    if (type == Type::boss) {
        if (energyBar) worldBar(*energyBar, energy, energyMax, false);
    } else if (type == Type::player) {
        if (AdministratorDungeon* admin = AdministratorDungeon::admin)
            if (admin->Energy) hudBar(*admin->Energy, 270, energy, energyMax);
    }
}

void StatsD::updateLife() {
    switch (type) {
        case Type::normal:
        case Type::ghost:
            // The `gui` switch hides the bars of normal creatures and ghosts only; the boss's and
            // the hero's are drawn regardless.
            if (AdministratorDungeon::gui && lifeBar) worldBar(*lifeBar, heal, healMax, true);
            return;
        case Type::boss:
            if (lifeBar) worldBar(*lifeBar, heal, healMax, false);
            return;
        case Type::player:
            if (AdministratorDungeon* admin = AdministratorDungeon::admin)
                if (admin->Life) hudBar(*admin->Life, 340, heal, healMax);
            return;
    }
}

// ---- death ----

void StatsD::die() {
    state = State::Death;
    if (type != Type::player) {
        // The hero's body stays where he fell.
        if (agent) {
            // The agent is stopped while still enabled, then switched off; one that is already off
            // is not told to stop.
            if (agent->enabled()) agent->isStopped = true;
            agent->setEnabled(false);
        }
        fallAndGo();
    }
    AdministratorDungeon::removeEnemy(transform(), Tag);
    StartCoroutine(soundDie());
    // From here the dead fighter's target is its own transform, replacing any foe it had.
    target = transform();
    if (animator) animator->SetBool("Death", true);
}

void StatsD::warnDeath() {
    AdministratorDungeon* admin = AdministratorDungeon::admin;
    // Without a controller nothing is reported, and a ghost's body is not removed either, since
    // that happens in the switch below.
    if (!admin) return;
    switch (type) {
        case Type::normal:
            admin->removeEnemy();
            return;
        case Type::ghost:
            admin->removeEnemy();
            if (auto* body = gameObject()->GetComponent<ghost>()) body->die();
            return;
        case Type::boss:
            admin->win();
            return;
        case Type::player:
            admin->lose();
            return;
    }
}
