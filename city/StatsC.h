// The hero's base statistics in the city, from the scene; the equipment view adds the items to them.
#pragma once

#include "platform/Component.h"

class StatsC : public zd::Behaviour {
public:
    int level = 1;  // not read: the city's `playerLevel` scales the values
    float heal = 0;
    float energy = 10;
    float damage = 0;
    float defense = 0;
    float regEnergy = 1;
    float regLife = 1;
};
