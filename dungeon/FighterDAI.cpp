// The dungeon melee creatures' data, and the beast's from its template.
#include "dungeon/FighterDAI.h"

#include "platform/TypeRegistry.h"

namespace {
using S = ComboStep;

// Builds a style whose stop distance is the same for the hero as for other foes: oneStop(1.8f,
// ...) sets both to 1.8. The fields not named here keep FighterStyle's own defaults.
FighterStyle oneStop(float stopDistance, std::vector<Combo> combos) {
    return {.stopDistance = stopDistance, .heroStopDistance = stopDistance, .reach = 0.5f, .combos = std::move(combos)};
}
}  // namespace

const FighterStyle OneHandDAI::data = oneStop(1.8f, melee::oneHand());
const FighterStyle ShildDAI::data = oneStop(2, melee::shield());
const FighterStyle TwoHandsDAI::data = oneStop(1.8f, melee::twoHands());
const FighterStyle heavyWeaponDAI::data = oneStop(1.5f, melee::heavyWeapon());

// Its draw runs over the second combo alone.
const FighterStyle MutantDAI::data = [] {
    // The blow lands 0.33 s into the swing, after the waits of 0.28 and 0.05.
    FighterStyle s = oneStop(
        2, {{"Attack2",
             {S::wait(0.28f), S::slash(), S::wait(0.05f), S::hit(0.5f), S::idle(), S::coolDown(), S::wait(1.3f)}}});
    s.firstCombo = 2;
    return s;
}();

ZD_REGISTER(OneHandDAI) {
    ZD_BASE(FighterAI);
}
ZD_REGISTER(ShildDAI) {
    ZD_BASE(FighterAI);
}
ZD_REGISTER(TwoHandsDAI) {
    ZD_BASE(FighterAI);
}
ZD_REGISTER(heavyWeaponDAI) {
    ZD_BASE(FighterAI);
}
ZD_REGISTER(MutantDAI) {
    ZD_BASE(FighterAI);
}
ZD_REGISTER(AnimalDAI) {
    ZD_BASE(FighterAI);
    ZD_FIELD(time1);
    ZD_FIELD(time2);
    ZD_FIELD(time3);
    ZD_FIELD(enemyDistance);
}

// This style can't be a shared constant like the others, because its distance and waits are fields
// that each template sets. It must be filled before FighterAI::Start(), so that the base finds it
// complete. With time1 at 0.3 and time2 at 0.1, the bite hits 0.4 s after it begins.
void AnimalDAI::Start() {
    own_ = {.stopDistance = enemyDistance,
            .heroStopDistance = enemyDistance,
            .reach = 1.0f,
            .combos = {{"Attack1",
                        {S::wait(time1), S::slash(), S::wait(time2), S::hit(0.6f), S::idle(), S::coolDown(),
                         S::wait(time3)}}},
            .poseAttack2 = false};
    FighterAI::Start();
}
