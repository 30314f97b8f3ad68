// The map's step.
#include "raid/MapStep.h"

#include "core/Variables.h"
#include "raid/AdministratorRansak.h"
#include "raid/ransak/Controller.h"

// Looks up the current level in the city's difficulties, where a level outside the list throws
// from at(), and reads the entry as a whole number.
int mapStep() {
    const AdministratorRansak& a = *AdministratorRansak::admin;
    const std::string& entry = AdministratorRansak::difficulties.at(std::size_t(a.level));
    return entry.empty() ? 0 : ransak::wholeNumber(entry);
}

// A chosen difficulty of 3 matches neither pair, so every condition is then false.
bool onDifficulty(const std::string& condition, int step) {
    const int chosen = Variables::difficulty;
    return (condition == "d1" && step == 1 && chosen == 1) || (condition == "d2" && step == 2 && chosen == 2);
}
