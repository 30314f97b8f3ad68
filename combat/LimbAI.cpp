// The hit-box fighters' data, windows and blows.
#include "combat/LimbAI.h"

#include <algorithm>

#include "combat/Fighter.h"
#include "combat/FighterPowers.h"
#include "combat/Stats.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

namespace {
using S = ComboStep;
}

// The only one of the three styles here whose combo has a hit step, so the beast's blows do not
// rest on the paw window alone.
const FighterStyle AnimalAI::data{
    .stopDistance = 1.4f,
    .heroStopDistance = 1.8f,
    .reach = 1.0f,
    .combos = {{"Attack1", {S::wait(2), S::idle(), S::wait(1.7f), S::hit(0.6f), S::coolDown(), S::wait(1)}}},
};

// No combo here has a hit step: the giant's wounds come through the weapon and foot windows, which
// the weapon and foot events open.
const FighterStyle GiantAI::data{
    .stopDistance = 2,
    .heroStopDistance = 2,
    .reach = 0.5f,
    .combos = {{"Attack1", {S::wait(0.9f), S::idle(), S::coolDown(), S::wait(1.4f)}},
               {"Attack2", {S::wait(1.1f), S::idle(), S::coolDown(), S::wait(1.3f)}}},
    .obstacle = true,
    .poseAttack3 = true,
};

// As with the giant, no hit steps; each of the three attacks wounds only through the weapon
// window.
const FighterStyle butcherAI::data{
    .stopDistance = 2,
    .heroStopDistance = 2,
    .reach = 0.5f,
    .combos = {{"Attack1", {S::wait(0.6f), S::idle(), S::coolDown(), S::wait(1)}},
               {"Attack2", {S::wait(1.3f), S::idle(), S::coolDown(), S::wait(1)}},
               {"Attack3", {S::wait(2), S::idle(), S::coolDown(), S::wait(1.7f)}}},
    .obstacle = true,
    .poseAttack3 = true,
};

ZD_REGISTER(LimbAI) {
    ZD_BASE(FighterAI);
}
// The window methods are registered one by one; a new opening or closing method needs its own line
// here.
ZD_REGISTER(AnimalAI) {
    ZD_BASE(LimbAI);
    ZD_METHOD(weaponOn);
    ZD_METHOD(weaponOff);
}
ZD_REGISTER(GiantAI) {
    ZD_BASE(LimbAI);
    ZD_METHOD(weaponOn);
    ZD_METHOD(weaponOnP);
    ZD_METHOD(footOn);
    ZD_METHOD(weaponOff);
}
ZD_REGISTER(butcherAI) {
    ZD_BASE(LimbAI);
    ZD_METHOD(weaponOn);
    ZD_METHOD(weaponOnP);
    ZD_METHOD(weaponOff);
}

void LimbAI::hit(Transform* enemy) {
    if (!enemy) return;
    // A box reports the same foe at every physics step it stays inside, so without this check one
    // swing would wound it many times.
    if (std::any_of(hits.begin(), hits.end(), [&](const Ref<Transform>& t) { return t.get() == enemy; })) return;
    // Recorded before the fighter is looked up, so an object without one is also passed over until
    // the window closes.
    hits.push_back(enemy);
    Fighter* foe = enemy->gameObject()->GetComponent<Fighter>();
    // A cast from null gives null, so `enemyStats` is cleared when the object has no fighter, or
    // when its fighter is not a `Stats`.
    enemyStats = dynamic_cast<Stats*>(foe);
    if (!foe) return;
    Fighter& self = fighter();
    // Asks about the attacker, not the box: while the giant's `powerW` is on, a foot hit takes the
    // powers too. The beast does not override this and always deals the plain blow.
    if (powerWindow()) {
        damage = fighterPowers().attackPowers();
        foe->takeDamage(damage, self.height * 0.6f, 0, transform(), fighterPowers().powers);
    } else {
        // A plain blow deals 0.6 of the attacker's damage, so 50 becomes 30, and passes
        // `voidPowers` in place of the attacker's own powers.
        foe->takeDamage(self.damage * 0.6f, self.height * 0.6f, 0, transform(), voidPowers);
    }
}

bool LimbAI::opens() {
    if (!enabled()) return false;
    // The sound is optional: with it off or no source, the window still opens.
    if (soundOn() && audioSource) audioSource->PlayOneShot(slash, volume);
    return true;
}

bool LimbAI::closes() {
    if (!enabled()) return false;
    // Cleared on closing rather than opening, so a second opening event within one swing does not
    // let a foe be hit again.
    hits.clear();
    return true;
}

void AnimalAI::weaponOn() {
    if (opens()) attackB = true;
}

void AnimalAI::weaponOff() {
    if (closes()) attackB = false;
}

void GiantAI::weaponOn() {
    if (opens()) attackW = true;
}

void GiantAI::weaponOnP() {
    // Both flags are needed: the weapon's box looks at `attackW` alone, and `powerW` only chooses
    // the kind of blow.
    if (opens()) attackW = powerW = true;
}

void GiantAI::footOn() {
    if (opens()) attackK = true;
}

void GiantAI::weaponOff() {
    // One event closes all three windows, the foot's included, as the giant has no separate
    // closing method for it.
    if (closes()) attackW = powerW = attackK = false;
}

void butcherAI::weaponOn() {
    if (opens()) attackB = true;
}

void butcherAI::weaponOnP() {
    if (opens()) attackB = powerB = true;
}

// Clears `powerB` too; otherwise the next plain swing would still take the powers.
void butcherAI::weaponOff() {
    if (closes()) attackB = powerB = false;
}
