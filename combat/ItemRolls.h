// The power rolls of a magic item, the same for the shop's items and the duel champion's: a helmet or armour
// rolls one of the six bonuses, a weapon or shield one of sixteen combat powers (never `immunity`).
#pragma once

#include <functional>
#include <string>

namespace item {

// A whole number from a to b, both included: the engine's draw in the game, a script in a test.
using Draw = std::function<int(int, int)>;
// The engine's draw.
int engineDraw(int a, int b);

// 1 `life`, 2 `energy`, 3 `attack`, 4 `defense`, 5 `lifeReg`, 6 `energyReg`, from one draw of 1 to 6.
std::string randomPowerHA(const Draw& draw = engineDraw);
// `ferocity` ... `fury` in the combat powers' order without `immunity`, from one draw of 1 to 16.
std::string randomPowerWS(const Draw& draw = engineDraw);

}  // namespace item
