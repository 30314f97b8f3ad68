// A fighter's 17 power flags, and the attacker's side of a blow: turns the fighter's damage into the damage
// of one blow, paying each power from the fighter's energy. `Powers` and `PowersD` are thin classes over it.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

class Fighter;

class FighterPowers : public zd::Behaviour {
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
    float damage = 0;                 // ends as the damage of the last blow
    float defense = 0;

    float attackPowers();
    void getValues();

    // The own fighter.
    virtual Fighter& fighter() const = 0;

protected:
    // Copies the fighter's values and builds the attacker list once: later changes of the flags do not reach it.
    void startUp();
};
