// The dungeon fireball's registration: its powers are set by the thrower.
#include "dungeon/FireBallD.h"

#include <string>
#include <vector>

#include "platform/TypeRegistry.h"

ZD_REGISTER(FireBallD) {
    ZD_BASE(FireBall);
    t.field("powers", static_cast<std::vector<std::string> FireBallD::*>(&FireBallD::powers));
}
