// The combat model of a field fighter: start-up, the defence step, the two forms of a hit, death and the
// report to the owner, regeneration and the life bars.
#include "combat/Stats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "combat/Battle.h"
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

    Battle* battle = Battle::current();
    if (battle && gameObject() == battle->hero()) {
        playercontrol = gameObject()->GetComponent<playerController>();
        level = battle->heroLevel();
        battle->heroReported(*this);
        const ItemTotals items = battle->heroItems();
        const float f = float(level) / 10 + 1;
        damage = damage * f + items.itemsDamage;
        defense = defense * f + items.itemsDefense;
        heal = heal * f + items.itemsHeal;
        energy += items.itemsEnergy;
        regLife += items.itemsRegLife;
        regEnergy += items.itemsRegEnergy;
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
        const float f = float(level) / 10 + 1;
        damage *= f;
        defense += float(level);
        heal *= f;
    }
    invoke(&Stats::regeneration, Random::Range(0, 9) / 10.0);
    readyA = true;
    readyD = true;
    if (battle && battle->plague()) heal *= 0.5f;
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
        if (soundOn() && audioSource) audioSource->PlayOneShot(block, 16);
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
        if (Battle* battle = Battle::current()) battle->heroLife(fill(heal, healMax));
        return;
    }
    // While the floating bars are off the template keeps this one hidden.
    Battle* battle = Battle::current();
    if (!battle || !battle->lifeBarsOn() || !lifeBar) return;
    lifeBar->transform()->localScale = {0.2f * fill(heal, healMax), 0.02f, 1};
    lifeBar->setEnabled(heal < healMax);
}

void Stats::energyBar() {
    if (Battle* battle = Battle::current()) battle->heroEnergy(fill(energy, energyMax));
}

// ---- sounds and the hurt pose ----

void Stats::playOneShot(const std::vector<Ref<AudioClip>>& clips, std::size_t volumeOffset) {
    if (clips.empty()) throw std::logic_error("the fighter '" + name() + "' has no sound for this");
    random = Random::Range(0, int(clips.size()) - 1);
    const float v = volume.at(volumeOffset + std::size_t(random));
    if (audioSource) audioSource->PlayOneShot(clips[std::size_t(random)], v);
}

bool Stats::soundOn() {
    const Battle* battle = Battle::current();
    return battle && battle->soundOn();
}

void Stats::soundHit() {
    if (!soundOn()) return;
    playOneShot(hits, 0);
    random = Random::Range(0, probability - 1);
    if (random == 1) playOneShot(hurted, hits.size());
}

Routine Stats::soundDie() {
    co_await wait(0.1);
    if (soundOn()) playOneShot(deaths, hits.size() + hurted.size());
}

Routine Stats::hurt() {
    if (!animator || animator->GetBool("Hurted") || move3D) co_return;
    animator->SetBool("Hurted", true);
    co_await wait(0.2);
    animator->SetBool("Hurted", false);
}
