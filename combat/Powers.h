// A fighter's 17 power flags, and the attacker's side of a blow: turns the fighter's damage into the damage
// of one blow, paying each power from the fighter's energy.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class Stats;

class Powers : public zd::Behaviour {
public:
    bool ferocity = false;
    bool triumph = false;
    bool soulsA = false;
    bool soulsD = false;
    bool penetration = false;
    bool obstinacy = false;
    bool mortal = false;
    bool lethal = false;
    bool reflection = false;
    bool specialDefense = false;
    bool immunity = false;
    bool triple = false;
    bool doble = false;
    bool vampirism = false;
    bool restoration = false;
    bool specialAttack = false;
    bool fury = false;
    float bounsDamage = 0;            // damage stored by reflection
    std::vector<std::string> powers;  // the powers that act inside the victim's defence
    zd::Ref<Stats> myStats;
    float damage = 0;  // ends as the damage of the last blow
    float defense = 0;

    void Start() override;
    float attackPowers();
    void getValues();
};
