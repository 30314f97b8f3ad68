// A dungeon fighter's combat state: the hero, the creatures, the ghosts and the boss. The field fighter's
// model, with the fighter's role given by its type: the hero's level comes from the save store and the others'
// from the dungeon, creatures count themselves in and out of the dungeon's counter, the boss shows an energy
// bar, and a death is reported to the dungeon by type.
#pragma once

#include "combat/Fighter.h"

class PowersD;
class playerControllerD;

class StatsD : public Fighter {
public:
    enum class Type { normal, ghost, boss, player };

    Type type = Type::normal;
    zd::Ref<zd::SpriteRenderer> energyBar;  // the boss's world energy bar
    zd::Ref<playerControllerD> playercontrol;
    zd::Ref<PowersD> power;

    StatsD();

    void Start() override;
    void updateLife() override;
    void die() override;
    void warnDeath() override;
    // True while life is above half the maximum.
    bool fury() const;

    FighterPowers& flags() const override;

protected:
    bool soundOn() const override;
    bool shieldBlocks(zd::Transform* enemy) const override;
    bool hurtSkipped() const override { return type == Type::player; }
    void showEnergy() override;
    void noteObstinacy() override;
};
