// The dungeon archer: the field archer standing off at 10 from every foe, shooting dungeon arrows and
// striking with its bow up close for half its blow.
#pragma once

#include "combat/bowAI.h"

class bowDAI : public bowAI {
public:
    static const FighterStyle data;
    bowDAI() : bowAI(data) {}
};
