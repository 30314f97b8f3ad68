// The fire caster's fireball in the dungeons: the field fireball at three quarters of its speed, whose blast
// strikes with the powers its thrower gave it rather than a fixed penetration.
#pragma once

#include <string>
#include <vector>

#include "combat/FireBall.h"

class FireBallD : public FireBall {
protected:
    float launchSpeed() const override { return 6; }
    std::vector<std::string> blastPowers() const override { return powers; }
};
