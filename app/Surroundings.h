// Where things stand around the hero, as the screen would let a player judge it: the hero, and the fighters
// of each side nearest to the hero with their life.
#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace zd::app {

// The hero of the running scene: the battle's on raid maps, in the duel and in dungeons, the walking hero in
// the city; none in the menu.
GameObject* sceneHero();

// What shows the hero's facing: the body that turns as he walks in third person, the whole hero otherwise.
const Transform& heroBody(const GameObject& hero);

struct NearFighter {
    GameObject* object;
    bool foe;         // of the side the hero fights
    float distance;   // from the hero
    float life;       // its life's share of its most, 0..1
};

// The living fighters but the hero, nearest first: at most `each` of the foes and `each` of the hero's side.
std::vector<NearFighter> nearestFighters(const GameObject& hero, std::size_t each);

}  // namespace zd::app
