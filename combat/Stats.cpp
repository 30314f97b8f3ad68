// The combat model of a field fighter: start-up, the defence step, the two forms of a hit, death and the
// report to the owner, regeneration and the life bars.
#include "combat/Stats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "combat/Blood.h"
#include "combat/Powers.h"
#include "combat/playerController.h"
#include "platform/Animator.h"
#include "platform/AssetLoader.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/GuardsArmy.h"
#include "raid/Inventory.h"
#include "raid/MainArmy.h"
#include "raid/Warriors.h"
#include "raid/dialoguesDeath.h"

using namespace zd;

ZD_REGISTER(Stats) {
    ZD_FIELD(Foes);
    ZD_FIELD(level);
    ZD_FIELD(type);
    ZD_FIELD(heal);
    ZD_FIELD(energy);
    ZD_FIELD(damage);
    ZD_FIELD(defense);
    ZD_FIELD(regEnergy);
    ZD_FIELD(regLife);
    ZD_FIELD(state);
    ZD_FIELD(Commander);
    ZD_FIELD(rank);
    ZD_FIELD(blood);
    ZD_FIELD(height);
    ZD_FIELD(Spin3);
    ZD_FIELD(command);
    ZD_FIELD(number);
    ZD_FIELD(view);
    ZD_FIELD(hits);
    ZD_FIELD(hurted);
    ZD_FIELD(deaths);
    ZD_FIELD(probability);
    ZD_FIELD(block);
    ZD_FIELD(volume);
    ZD_FIELD(lifeBar);
    ZD_FIELD(move3D);
    ZD_FIELD(character);
    ZD_METHOD(regeneration);
    ZD_METHOD(destroyThis);
}

namespace {

// A level entry is a whole number in decimal text; anything else is a fault of the roster.
int wholeNumber(const std::string& text) {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
    if (used != text.size()) throw std::invalid_argument("'" + text + "' is not a whole number");
    return v;
}

// A bar's fill. A killing blow takes life below 0; the bar then shows empty, never a negative width.
float fill(float value, float maximum) {
    return maximum > 0 ? std::max(0.f, value / maximum) : 0.f;
}

// Sets the flag again when its cool-down ends, also when the fighter that runs it goes away first.
struct Rearm {
    Ref<Stats> stats;
    bool Stats::*flag;
    ~Rearm() {
        if (Stats* s = stats.get()) s->*flag = true;
    }
};

}  // namespace

// ---- start-up ----

void Stats::Start() {
    animator = gameObject()->GetComponent<Animator>();
    myCollider = gameObject()->GetComponent<CapsuleCollider>();
    agent = gameObject()->GetComponent<NavMeshAgent>();
    audioSource = gameObject()->GetComponent<AudioSource>();
    power = gameObject()->GetComponent<Powers>();
    Tag = tag();

    AdministratorRansak* admin = AdministratorRansak::admin;
    if (admin && gameObject() == admin->PlayerB.get()) {
        playercontrol = gameObject()->GetComponent<playerController>();
        level = Warriors::playerLevel;
        AdministratorRansak::playerHeal = heal;
        AdministratorRansak::playerEnergy = energy;
        AdministratorRansak::playerAttack = damage;
        AdministratorRansak::playerDefense = defense;
        const float f = float(level) / 10 + 1;
        damage = damage * f + Inventory::itemsDamage;
        defense = defense * f + Inventory::itemsDefense;
        heal = heal * f + Inventory::itemsHeal;
        energy += Inventory::itemsEnergy;
        regLife += Inventory::itemsRegLife;
        regEnergy += Inventory::itemsRegEnergy;
    } else {
        if (rank == Rank::hero)
            level = Warriors::playerLevel;
        else if (type >= 1 && type <= 7)
            level = wholeNumber(Warriors::zidadozLevels[std::size_t(type - 1)]);
        else
            level = Warriors::knightsLevel;
        const float f = float(level) / 10 + 1;
        damage *= f;
        defense += float(level);
        heal *= f;
    }
    invoke(&Stats::regeneration, Random::Range(0, 9) / 10.0);
    readyA = true;
    readyD = true;
    if (AdministratorRansak::powerPlague) heal *= 0.5f;
    healMax = heal;
    energyMax = energy;
}

// ---- the defence step ----

float Stats::defnsePowers(float damageR, Transform* enemy, const std::vector<std::string>& powers) {
    Stats* enemyStats = enemy ? enemy->gameObject()->GetComponent<Stats>() : nullptr;

    if (move3D && enemy) {
        const Vector3 toEnemy = enemy->position() - character->position();
        if (Vector3::Angle(character->forward(), toEnemy) <= 40 && playercontrol->shild) damageR = 0;
    }
    defenseAux = defense;
    if (power->reflection) power->bounsDamage = damageR;
    if (power->specialDefense && energy >= 1 && readyD) {
        defenseAux *= 2;
        fatigue(1);
    }
    if (power->immunity && energy >= 2 && readyD) {
        damageR = 0;
        fatigue(2);
    }
    defensePercentage = (1 - std::pow(2.7183f, defenseAux / -40.f)) * 80;
    StartCoroutine(coolDownD());

    if (enemyStats) {
        if (enemyStats->readyA) {
            for (const std::string& name : powers) {
                if (name == "penetration") {
                    if (enemyStats->energy >= 1) {
                        defensePercentage = 0;
                        enemyStats->fatigue(1);
                    }
                } else if (name == "obstinacy") {
                    if (enemyStats->energy >= 1) {
                        damageR += heal * 0.08f;
                        enemyStats->fatigue(1);
                    }
                } else if (name == "mortal") {
                    if (enemyStats->energy >= 4 && heal <= healMax * 0.25f) {
                        damageR = healMax * 0.25f;
                        defensePercentage = 0;
                        enemyStats->fatigue(4);
                    }
                } else if (name == "lethal") {
                    if (enemyStats->energy >= 4 && heal <= enemyStats->healMax * 0.25f) {
                        damageR = enemyStats->healMax * 0.25f;
                        defensePercentage = 0;
                        enemyStats->fatigue(4);
                    }
                }
            }
        }
        StartCoroutine(coolDownA(enemyStats));
    }
    return damageR * (100 - defensePercentage) / 100;
}

Routine Stats::coolDownA(Ref<Stats> enemyStats) {
    enemyStats->readyA = false;
    const Rearm rearm{enemyStats, &Stats::readyA};
    co_await wait(1);
}

Routine Stats::coolDownD() {
    readyD = false;
    const Rearm rearm{this, &Stats::readyD};
    co_await wait(1);
}

// ---- hits ----

void Stats::takeDamage(float damage_, float y, float x, Transform* enemy, const std::vector<std::string>& powers) {
    takeHit(Blow::Melee, damage_, y, x, enemy, nullptr, powers, true, true);
}

void Stats::takeDamage(float damage_, float y, float x, Transform* enemy, GameObject* projectile,
                       const std::vector<std::string>& powers, bool archer, bool sound) {
    takeHit(Blow::Projectile, damage_, y, x, enemy, projectile, powers, archer, sound);
}

void Stats::takeHit(Blow form, float damage_, float y, float x, Transform* enemy, GameObject* projectile,
                    const std::vector<std::string>& powers, bool retaliates, bool sound) {
    // The defence step's side effects (reflection's store, the powers' costs, the cool-downs) happen even
    // on a fighter that is already dead.
    const float d = defnsePowers(damage_, enemy, powers);
    if (heal <= 0) return;
    if (d > 0) {
        heal -= d;
        updateLife();
        if (blood) {
            const Vector3 p = transform()->position();
            // A melee hit is placed on the body; a projectile's y is a height in the world.
            const Vector3 at = form == Blow::Melee ? p + Vector3{x, y, 0} : Vector3{p.x + x, y, p.z};
            GameObject* b = Instantiate(*blood, at, transform()->rotation());
            if (auto* effect = b->GetComponent<Blood>()) effect->enemy = enemy;
        }
        if (sound) soundHit();
        if (heal <= 0 && state != State::Death) {
            youKilled(enemy);
            die();
            warnDeath();
        } else {
            StartCoroutine(hurt());
        }
    } else {
        if (AdministratorRansak::sound && audioSource) audioSource->PlayOneShot(block, 16);
        if (form == Blow::Projectile) Destroy(projectile);
    }
    if (retaliates) retaliate(enemy);
}

void Stats::retaliate(Transform* enemy) {
    if (state == State::Attack || state == State::Death || state == State::Void) return;
    // A fighter without a post has no ground to defend.
    if (!number || !enemy) return;
    if (Vector3::Distance(number->position(), enemy->position()) <= 12) {
        target = enemy;
        state = State::Combat;
    }
}

// ---- kills ----

void Stats::youKilled(Transform* enemy) {
    if (!enemy) return;
    if (auto* killer = enemy->gameObject()->GetComponent<Stats>()) killer->killPowers();
}

void Stats::killPowers() {
    if (power->triumph && energy >= 10) {
        heal = healMax;
        updateLife();
        fatigue(10);
    }
    if (power->ferocity) energize(power->triumph ? 4 : energyMax);
    if (power->soulsA) damage += 1;
    if (power->soulsD) defense += 1;
}

// ---- death ----

void Stats::die() {
    state = State::Death;
    if (Commander != Command::main) {
        if (lifeBar) lifeBar->setEnabled(false);
        if (myCollider) myCollider->setEnabled(false);
        invoke(&Stats::destroyThis, 10);
    } else if (rank == Rank::player) {
        // The hero's body stays on the map; the defeat runs on it.
        StartCoroutine(AdministratorRansak::admin->lost());
    }
    AdministratorRansak::removeEnemy(transform(), Tag);
    StartCoroutine(soundDie());
    target = transform();
    if (animator) animator->SetBool("Death", true);
    if (agent) {
        if (agent->enabled()) agent->isStopped = true;
        agent->setEnabled(false);
    }
}

void Stats::warnDeath() {
    if (CompareTag("TeamA"))
        AdministratorRansak::removeEnemy(transform(), "TeamA");
    else if (CompareTag("TeamB"))
        AdministratorRansak::removeEnemy(transform(), "TeamB");
    if (type == 0) AdministratorRansak::admin->addGold(12);

    switch (Commander) {
        case Command::guards:
            guards = command->GetComponent<GuardsArmy>();
            guards->reorder(this);
            return;
        case Command::army:
            army = command->GetComponent<Army>();
            army->reorder(this);
            return;
        case Command::castel:
            castel = command->GetComponent<Castel>();
            StartCoroutine(castel->replace(this, number, view));
            return;
        case Command::player:
            if (rank == Rank::hero)
                AdministratorRansak::mainArmy->removeHero(this);
            else
                AdministratorRansak::mainArmy->reorder(this);
            return;
        case Command::retreat:
        case Command::free:
        case Command::main:
            if (rank == Rank::boss) {
                if (AdministratorRansak::mission == 0 || AdministratorRansak::mission == 4)
                    StartCoroutine(AdministratorRansak::admin->showCanvAddGems(2.5f));
            } else if (rank == Rank::captain) {
                if (dialogue)
                    dialogue->show();
                else
                    StartCoroutine(updatePlaces());
            }
            return;
    }
}

Routine Stats::updatePlaces() {
    co_await wait(6);
    AdministratorRansak::placesB += 1;
    AdministratorRansak::admin->updatePlaces();
}

void Stats::destroyThis() {
    Addressables::ReleaseInstance(gameObject());
}

// ---- life and energy ----

void Stats::regeneration() {
    if (heal <= 0) return;
    energize(regEnergy * 0.25f);
    heal = std::min(healMax, heal + healMax * 0.01f * regLife);
    updateLife();
    invoke(&Stats::regeneration, 2);
}

void Stats::healing(float ponints) {
    heal = std::min(healMax, heal + ponints);
    updateLife();
}

void Stats::energize(float ponints) {
    energy = std::min(energyMax, energy + ponints);
    if (rank == Rank::player) energyBar();
}

void Stats::fatigue(float ponints) {
    if (energy > 0) energy -= ponints;
    if (rank == Rank::player) energyBar();
}

bool Stats::checkHealth() const {
    return heal / healMax <= 0.9f;
}

void Stats::thin() {
    if (agent) agent->radius = 0.1f;
    if (myCollider) myCollider->radius = 0.5f;
}

void Stats::updateLife() {
    if (rank == Rank::player) {
        AdministratorRansak::admin->Life->sizeDelta = {340 * fill(heal, healMax), 50};
        return;
    }
    // While the floating bars are off the template keeps this one hidden.
    if (!AdministratorRansak::gui || !lifeBar) return;
    lifeBar->transform()->localScale = {0.2f * fill(heal, healMax), 0.02f, 1};
    lifeBar->setEnabled(heal < healMax);
}

void Stats::energyBar() {
    AdministratorRansak::admin->Energy->sizeDelta = {270 * fill(energy, energyMax), 50};
}

// ---- sounds and the hurt pose ----

void Stats::playOneShot(const std::vector<Ref<AudioClip>>& clips, std::size_t volumeOffset) {
    if (clips.empty()) throw std::logic_error("the fighter '" + name() + "' has no sound for this");
    random = Random::Range(0, int(clips.size()) - 1);
    const float v = volume.at(volumeOffset + std::size_t(random));
    if (audioSource) audioSource->PlayOneShot(clips[std::size_t(random)], v);
}

void Stats::soundHit() {
    if (!AdministratorRansak::sound) return;
    playOneShot(hits, 0);
    random = Random::Range(0, probability - 1);
    if (random == 1) playOneShot(hurted, hits.size());
}

Routine Stats::soundDie() {
    co_await wait(0.1);
    if (AdministratorRansak::sound) playOneShot(deaths, hits.size() + hurted.size());
}

Routine Stats::hurt() {
    if (!animator || animator->GetBool("Hurted") || move3D) co_return;
    animator->SetBool("Hurted", true);
    co_await wait(0.2);
    animator->SetBool("Hurted", false);
}
