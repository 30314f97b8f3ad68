// The attacker's powers: each step of a blow sees the energy that the steps before it left.
#include "combat/FighterPowers.h"

#include <algorithm>

#include "combat/Fighter.h"
#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(FighterPowers) {
    ZD_FIELD(ferocity);
    ZD_FIELD(triumph);
    ZD_FIELD(soulsA);
    ZD_FIELD(soulsD);
    ZD_FIELD(penetration);
    ZD_FIELD(obstinacy);
    ZD_FIELD(mortal);
    ZD_FIELD(lethal);
    ZD_FIELD(reflection);
    ZD_FIELD(specialDefense);
    ZD_FIELD(immunity);
    ZD_FIELD(triple);
    ZD_FIELD(doble);
    ZD_FIELD(vampirism);
    ZD_FIELD(restoration);
    ZD_FIELD(specialAttack);
    ZD_FIELD(fury);
    ZD_FIELD(powers);
}

// Meant to run once per fighter: another call would append the same names again. The list goes to
// the foe with each hit, while the remaining flags act in attackPowers.
void FighterPowers::startUp() {
    getValues();
    if (penetration) powers.push_back("penetration");
    if (obstinacy) powers.push_back("obstinacy");
    if (mortal) powers.push_back("mortal");
    if (lethal) powers.push_back("lethal");
}

void FighterPowers::getValues() {
    damage = fighter().damage;
    defense = fighter().defense;
}

float FighterPowers::attackPowers() {
    Fighter& s = fighter();
    damage = s.damage;
    defense = s.defense;
    // Within 1 s of the last blow that landed on a fighter, a blow gets no powers at all.
    if (!s.readyA) return damage;
    // Triple and doble multiply together: damage 10 with 3 energy becomes 30, then 60.
    if (triple && s.energy >= 2) {
        damage *= 3;
        s.fatigue(2);
    }
    if (doble && s.energy >= 1) {
        damage *= 2;
        s.fatigue(1);
    }
    if (vampirism && s.energy >= 1 && s.heal < s.healMax) {
        // Heals half the damage built up so far, capped at the maximum; at full life nothing is
        // paid.
        s.heal = std::min(s.healMax, s.heal + damage * 0.5f);
        s.updateLife();
        s.fatigue(1);
    }
    if (specialAttack && s.energy >= 1) {
        // The bonus uses the energy before payment: 5 energy adds 20.
        damage += s.energy * 4;
        s.fatigue(1);
    }
    if (fury && s.energy >= 1 && s.heal > s.healMax * 0.5f) {
        // With damage 40 and life 200 the larger term is 100, giving 140, and life drops to 180.
        damage += std::max(damage * 2.5f, s.heal * 0.3f);
        s.heal *= 0.9f;
        s.updateLife();
        s.fatigue(1);
    }
    if (reflection && s.energy >= 1 && bounsDamage != 0) {
        damage += bounsDamage;
        // Cleared once spent; without energy it waits for a later blow.
        bounsDamage = 0;
        s.fatigue(1);
    }
    // Comes last, so the energy gained cannot pay for this blow.
    if (restoration) s.energize(1);
    return damage;
}
