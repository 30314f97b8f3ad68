// The map's difficulty step and the scene parts kept by it: a "d1" or "d2" part stays or acts only when the
// map's step and the chosen difficulty are both 1, or both 2.
#pragma once

#include <string>

// Entry `level` of the city's difficulties as a number; a map the city has no step for yet has step 0.
int mapStep();
bool onDifficulty(const std::string& condition, int step);
