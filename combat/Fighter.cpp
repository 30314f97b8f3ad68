// The shared fighter model: the defence step, the two forms of a hit, kills, regeneration, bars and sounds,
// and the foe pick and the turn that the computer-driven AIs share.
#include "combat/Fighter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "combat/Battle.h"
#include "combat/Blood.h"
#include "combat/FighterPowers.h"
#include "platform/Animator.h"
#include "platform/AssetLoader.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Carries a hit from takeDamage into takeHit, where defnsePowers turns raw damage into life lost,
// and on to a death, a hurt pose or the block sound. A kill goes back to the attacker through
// youKilled, which runs killPowers on it. Energy ties the parts together: powers of both sides pay
// with it and regeneration returns it. nearestFoe and turnTowards give the AIs their target and
// their facing.
ZD_REGISTER(Fighter) {
    ZD_FIELD(Foes);
    registerBaseStats(t);
    ZD_FIELD(state);
    ZD_FIELD(blood);
    ZD_FIELD(height);
    ZD_FIELD(Spin3);
    ZD_FIELD(number);
    ZD_FIELD(view);
    ZD_FIELD(hits);
    ZD_FIELD(hurted);
    ZD_FIELD(deaths);
    ZD_FIELD(probability);
    ZD_FIELD(block);
    ZD_FIELD(volume);
    ZD_FIELD(lifeBar);
    ZD_FIELD(character);
    ZD_METHOD(regeneration);
    ZD_METHOD(destroyThis);
}

namespace {

// Sets the flag again when its cool-down ends, also when the fighter that runs it goes away first.
struct Rearm {
    Ref<Fighter> fighter;
    bool Fighter::*flag;
    ~Rearm() {
        if (Fighter* f = fighter.get()) f->*flag = true;
    }
};

}  // namespace

float levelFactor(int level) {
    return float(level) / 10 + 1;
}

// ---- start-up ----

void Fighter::lookUpParts() {
    animator = gameObject()->GetComponent<Animator>();
    myCollider = gameObject()->GetComponent<CapsuleCollider>();
    audioSource = gameObject()->GetComponent<AudioSource>();
    Tag = tag();
}

// The level scales damage, defence and life, and item values are added afterwards unscaled: damage
// 20 at level 5 with an item of 3 gives 20 * 1.5 + 3 = 33. Fields change in place, so a second
// call would scale them twice.
void Fighter::scaleAsHero(const ItemTotals& items) {
    const float f = levelFactor(level);
    damage = damage * f + items.itemsDamage;
    defense = defense * f + items.itemsDefense;
    heal = heal * f + items.itemsHeal;
    energy += items.itemsEnergy;
    regLife += items.itemsRegLife;
    regEnergy += items.itemsRegEnergy;
}

void Fighter::scaleAsFighter() {
    const float f = levelFactor(level);
    damage *= f;
    // Defence grows by addition here: 20 at level 5 becomes 25, where the hero's would become 30
    // before items.
    defense += float(level);
    heal *= f;
}

void Fighter::startRegeneration() {
    invoke(&Fighter::regeneration, Random::Range(0, 9) / 10.0);
}

// ---- the defence step ----

bool Fighter::facing(Transform* enemy) const {
    if (!enemy || !character) return false;
    const Vector3 toEnemy = enemy->position() - character->position();
    return Vector3::Angle(character->forward(), toEnemy) <= 40;
}

float Fighter::defnsePowers(float damageR, Transform* enemy, const std::vector<std::string>& powers) {
    Fighter* enemyStats = enemy ? enemy->gameObject()->GetComponent<Fighter>() : nullptr;
    FighterPowers& power = flags();

    // The shield acts first, so reflection stores 0 for a blocked hit; otherwise it stores the
    // damage before defence reduces it.
    if (shieldBlocks(enemy)) damageR = 0;
    defenseAux = defense;
    if (power.reflection) power.bounsDamage = damageR;
    if (power.specialDefense && energy >= 1 && readyD) {
        defenseAux *= 2;
        fatigue(1);
    }
    // Energy is read again after the doubled defence has paid its 1: a fighter with 2 gets only
    // that power, and both together need 3.
    if (power.immunity && energy >= 2 && readyD) {
        damageR = 0;
        fatigue(2);
    }
    // The percentage stopped, which flattens out towards 80: defence 0 stops nothing, 40 about
    // 50.6 and 80 about 69.2. A hit of 100 on defence 40 therefore costs about 49.4 life.
    defensePercentage = (1 - std::pow(2.7183f, defenseAux / -40.f)) * 80;
    // Started by every hit, paid power or not, and only after both powers have read readyD, so one
    // hit can use both.
    StartCoroutine(coolDownD());

    if (enemyStats) {
        if (enemyStats->readyA) {
            // Powers act in list order and pay from the attacker's energy, so an early one can
            // leave too little for a later one. Coming after the shield and immunity, obstinacy
            // adds to a hit already set to 0, and mortal or lethal replaces it.
            for (const std::string& name : powers) {
                if (name == "penetration") {
                    if (enemyStats->energy >= 1) {
                        defensePercentage = 0;
                        enemyStats->fatigue(1);
                    }
                } else if (name == "obstinacy") {
                    if (enemyStats->energy >= 1) {
                        damageR += heal * 0.08f;
                        noteObstinacy();
                        enemyStats->fatigue(1);
                    }
                } else if (name == "mortal") {
                    // A victim with at most a quarter of its full life loses a whole quarter, past
                    // its defence, so the hit kills: at 45 of 200 the damage becomes 50. The next
                    // power uses the attacker's full life as its measure instead.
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

// Runs on the fighter that was hit but clears the attacker's flag, so the attacker's powers pause
// against every victim, not just this one.
Routine Fighter::coolDownA(Ref<Fighter> enemyStats) {
    enemyStats->readyA = false;
    const Rearm rearm{enemyStats, &Fighter::readyA};
    co_await wait(1);
}

Routine Fighter::coolDownD() {
    readyD = false;
    const Rearm rearm{this, &Fighter::readyD};
    co_await wait(1);
}

// ---- hits ----

void Fighter::takeDamage(float damage_, float y, float x, Transform* enemy, const std::vector<std::string>& powers) {
    takeHit(Blow::Melee, damage_, y, x, enemy, nullptr, powers, true, true);
}

void Fighter::takeDamage(float damage_, float y, float x, Transform* enemy, GameObject* projectile,
                         const std::vector<std::string>& powers, bool archer, bool sound) {
    // `archer` becomes takeHit's `retaliates`: a shot with it false never draws the victim into a
    // fight.
    takeHit(Blow::Projectile, damage_, y, x, enemy, projectile, powers, archer, sound);
}

void Fighter::takeHit(Blow form, float damage_, float y, float x, Transform* enemy, GameObject* projectile,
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

void Fighter::retaliate(Transform* enemy) {
    if (state == State::Attack || state == State::Death || state == State::Void) return;
    // A fighter without a post (the dungeon's hero) has no ground to defend.
    if (!number || !enemy) return;
    // The 12 is measured from the post, not from where the fighter stands, so an attacker further
    // out cannot draw it off its ground.
    if (Vector3::Distance(number->position(), enemy->position()) <= 12) {
        target = enemy;
        state = State::Combat;
    }
}

// ---- kills ----

void Fighter::youKilled(Transform* enemy) {
    if (!enemy) return;
    if (auto* killer = enemy->gameObject()->GetComponent<Fighter>()) killer->killPowers();
}

void Fighter::killPowers() {
    FighterPowers& power = flags();
    if (power.triumph && energy >= 10 && (rules_->triumphAtFullLife || heal < healMax)) {
        heal = healMax;
        updateLife();
        fatigue(10);
    }
    // Comes after triumph has taken its 10: with both powers, 12 energy drops to 2 and rises to 6.
    // Holding triumph is what limits the gain to 4, even when it did not fire; without it the
    // energy fills up.
    if (power.ferocity) energize(power.triumph ? 4 : energyMax);
    if (power.soulsA) damage += 1;
    if (power.soulsD) defense += 1;
}

// ---- death ----

void Fighter::fallAndGo() {
    if (lifeBar) lifeBar->setEnabled(false);
    if (myCollider) myCollider->setEnabled(false);
    invoke(&Fighter::destroyThis, 10);
}

void Fighter::destroyThis() {
    Addressables::ReleaseInstance(gameObject());
}

// ---- life and energy ----

void Fighter::regeneration() {
    // Death ends the chain, since the next tick is booked only at the end. For the living,
    // regEnergy 4 gives 1 energy a tick, and regLife 2 gives 2 percent of full life, 3 of 150.
    if (heal <= 0) return;
    energize(regEnergy * 0.25f);
    heal = std::min(healMax, heal + healMax * 0.01f * regLife);
    updateLife();
    invoke(&Fighter::regeneration, 2);
}

void Fighter::healing(float ponints) {
    heal = std::min(healMax, heal + ponints);
    updateLife();
}

void Fighter::energize(float ponints) {
    energy = std::min(energyMax, energy + ponints);
    showEnergy();
}

void Fighter::fatigue(float ponints) {
    if (energy > 0) energy -= ponints;
    showEnergy();
}

bool Fighter::checkHealth() const {
    return heal / healMax <= 0.9f;
}

float Fighter::barFill(float value, float maximum) {
    return maximum > 0 ? std::max(0.f, value / maximum) : 0.f;
}

void Fighter::worldBar(SpriteRenderer& bar, float value, float maximum, bool toggle) {
    bar.transform()->localScale = {0.2f * barFill(value, maximum), 0.02f, 1};
    if (toggle) bar.setEnabled(value < maximum);
}

void Fighter::hudBar(RectTransform& bar, float width, float value, float maximum) {
    bar.sizeDelta = {width * barFill(value, maximum), 50};
}

// ---- sounds and the hurt pose ----

void Fighter::playOneShot(const std::vector<Ref<AudioClip>>& clips, std::size_t volumeOffset) {
    if (clips.empty()) throw std::logic_error("the fighter '" + name() + "' has no sound for this");
    random = Random::Range(0, int(clips.size()) - 1);
    // `volume` is one list for all the clips: hits, then hurted, then deaths. With 3 hits and 2
    // hurted the first death volume is at index 5; at() throws if the list is too short.
    const float v = volume.at(volumeOffset + std::size_t(random));
    if (audioSource) audioSource->PlayOneShot(clips[std::size_t(random)], v);
}

void Fighter::soundHit() {
    if (!soundOn()) return;
    playOneShot(hits, 0);
    random = Random::Range(0, probability - 1);
    // The cry needs a draw of exactly 1, so a larger `probability` makes it rarer, and at 1 the
    // draw is 0 and it is never heard.
    if (random == 1) playOneShot(hurted, hits.size());
}

Routine Fighter::soundDie() {
    co_await wait(rules_->soundDieDelay);
    if (soundOn()) playOneShot(deaths, hits.size() + hurted.size());
}

Routine Fighter::hurt() {
    // A hit during the pose starts no second one, so the pose ends 0.2 s after the hit that began
    // it.
    if (!animator || animator->GetBool("Hurted") || hurtSkipped()) co_return;
    animator->SetBool("Hurted", true);
    co_await wait(0.2);
    animator->SetBool("Hurted", false);
}

// ---- what the computer-driven AIs share ----

Transform* Fighter::nearestFoe(float leash) {
    if (Battle* battle = Battle::current())
        if (TeamList* list = battle->side(Foes)) foes = list;
    if (!foes) return nullptr;
    const Vector3 me = transform()->position();
    // The leash is applied from the fighter and from its post: with 12, a foe 5 away but 13 from
    // the post is passed over. `number` must be set by now.
    const Vector3 post = number->position();
    float best = leash;
    Transform* candidate = nullptr;
    for (const Ref<Transform>& entry : *foes) {
        Transform* foe = entry.get();
        if (!foe) continue;
        const Vector3 at = foe->position();
        const float d = Vector3::Distance(me, at);
        // Strictly nearer: a tie keeps the earlier entry, and a foe exactly at the leash is never taken.
        if (d < best && Vector3::Distance(at, post) <= leash) {
            candidate = foe;
            best = d;
        }
    }
    return candidate;
}

void Fighter::turnTowards(const Transform* toward) {
    if (!toward) return;
    const Vector3 me = transform()->position();
    const Vector3 at = toward->position();
    if (at.x == me.x && at.z == me.z) return;
    const Quaternion from = transform()->rotation();
    // A share of the angle still left, not a fixed speed: a step of 0.02 s gives 0.08, so a 90
    // degree turn shrinks by 7.2 at first and by less on each later call.
    const float rate = Time::fixedDeltaTime * 4;
    // The last result is reused only while all its inputs match bit for bit; any difference, even
    // -0 against 0, just means working it out again.
    const bool repeat = turn_.known && std::memcmp(&turn_.me, &me, sizeof me) == 0 &&
                        std::memcmp(&turn_.at, &at, sizeof at) == 0 &&
                        std::memcmp(&turn_.from, &from, sizeof from) == 0 &&
                        std::memcmp(&turn_.rate, &rate, sizeof rate) == 0;
    if (!repeat) {
        const Vector3 direction = (at - me).normalized();
        const Quaternion look = Quaternion::LookRotation(Vector3{direction.x, 0, direction.z});
        turn_ = {me, at, from, Quaternion::Slerp(from, look, rate), rate, true};
    }
    transform()->setRotation(turn_.to);
}
