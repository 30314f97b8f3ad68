// A fighter's combat state on raid maps, in the duel and in the raid tutorials: the shared fighter model with
// the field's owner and rank. Reports its death to its owner through the battle it stands in.
#pragma once

#include "combat/Fighter.h"

class Castel;
class Army;
class GuardsArmy;
class Powers;
class dialoguesDeath;
class playerController;

class Stats : public Fighter {
public:
    enum class Command { castel, player, army, retreat, guards, free, main };
    enum class Rank { soldier, hero, player, boss, captain, skeleton };

    int type = 0;  // korlan troop type 1..7; 0 for every other fighter
    Command Commander = Command::castel;
    Rank rank = Rank::soldier;
    zd::Ref<zd::GameObject> command;  // the owner's object
    zd::Ref<Castel> castel;
    zd::Ref<Army> army;
    zd::Ref<GuardsArmy> guards;
    zd::Ref<playerController> playercontrol;
    bool move3D = false;  // the hero is under third-person control
    zd::Ref<dialoguesDeath> dialogue;
    zd::Ref<Powers> power;

    Stats();

    void Start() override;
    void updateLife() override;
    // A unit walking into a building: a narrow agent, so a crowd packs close to the door, and a wide body, so
    // it touches the door sooner.
    static constexpr float thinAgent = 0.1f;
    static constexpr float thinBody = 0.5f;
    void thin();
    void die() override;
    void warnDeath() override;

    zd::Routine updatePlaces();

    FighterPowers& flags() const override;

protected:
    bool soundOn() const override;  // the battle's sound; a bare scene is silent
    bool shieldBlocks(zd::Transform* enemy) const override;
    bool hurtSkipped() const override { return move3D; }
    void showEnergy() override;
};
