// What the three towers of a raid map share: fixed shooters of the foes' side with no life of their own. An
// idle loop waits for the hero to come near; then each combat step picks a unit of the player's side in range
// (also one far from the hero), shoots it and waits the cool-down, until the hero is away again. Their
// trigger makes the units of the player's side that come in range known to the foes.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

class TowerBase : public zd::Behaviour {
public:
    // Where the kinds differ, in distances and seconds.
    struct Kind {
        float wake;          // the hero this near starts the combat loop
        float reach;         // targets this near are shot
        double idleCheck;    // between two idle checks
        double afterFight;   // the first idle check after the hero went away
        double stepWait;     // before each combat step
    };

    zd::Ref<zd::Transform> dispenser;  // where projectiles appear, with its rotation
    float cooldown = 1;                // seconds between two shots
    zd::Ref<zd::AudioClip> slash;
    float damage = 0;  // per projectile, scaled once by the knights' level
    std::string Foes = "TeamB";
    float distance = 0;  // the hero's, at the last step
    std::vector<zd::Ref<zd::Transform>> candidates, foes;
    zd::Ref<zd::AudioSource> audioSource;

    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;

    void idle();
    zd::Routine combat();

    const Kind& kind() const { return kind_; }

protected:
    explicit TowerBase(const Kind& kind) : kind_(kind) {}
    // Whether the tower is done for good (a town's tower once its town is taken).
    virtual bool finished() const { return false; }
    // Creates the projectile at the dispenser, aimed at the target.
    virtual void launch(zd::Transform* target) = 0;

private:
    float heroDistance() const;
    // False when the tower removed itself.
    bool stillStanding();
    Kind kind_;
};

// The arrow towers: a town's and a wall's.
class ArrowTower : public TowerBase {
public:
    zd::Ref<zd::Template> arrows;

protected:
    using TowerBase::TowerBase;
    void launch(zd::Transform* target) override;
};
