// The homing arrow of archers, castles and arrow towers: arcs over its target, sticks in it where arrows
// stick and deals its hit, then leaves the stuck arrow to `ArrowHit`.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class ArrowHit;
class Fighter;

class Arrow : public zd::Behaviour {
public:
    // Set by the launcher right after it creates the arrow.
    zd::Ref<zd::Transform> target;
    float damage = 0;
    zd::Ref<zd::Transform> origin;    // the shooter
    std::vector<std::string> powers;  // an archer's attack powers; none for castles and towers
    bool archer = false;

    float Speed = 20;
    float position_x = 0, position_y = 0, position_z = 0;  // the aim point
    float distance0 = 0;                                   // the launch distance
    float distance = 0;                                    // what is left of it, as a share
    float height = 0;                                      // above the target's feet
    zd::Ref<zd::Transform> objective;                      // where it sticks
    zd::Ref<Arrow> arrow;
    zd::Ref<ArrowHit> arrowHit;
    zd::Ref<Fighter> targetStats;  // the target's own combat state, of whichever scene family

    void Start() override;
    void Update() override;

protected:
    // The altar's no-arrows power leaves the foes' arrows harmless; the dungeons have no such power.
    virtual bool harmless() const;

private:
    void fly();
    void strike();
};
