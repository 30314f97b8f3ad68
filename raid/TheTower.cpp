// The fire tower's throw.
#include "raid/TheTower.h"

#include <stdexcept>

#include "combat/FireBall.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Supplies the shot for the base class's combat loop: a fireball created at the dispenser, then
// given its target, origin and damage. A missing template, dispenser or FireBall component throws.
ZD_REGISTER(TheTower) {
    ZD_BASE(TowerBase);
    ZD_FIELD(fire);
}

void TheTower::launch(Transform* target) {
    if (!fire || !dispenser) throw std::logic_error("the fire tower '" + name() + "' has no fireball to throw");
    GameObject* go = Instantiate(*fire, dispenser->position(), dispenser->rotation());
    FireBall* ball = go->GetComponent<FireBall>();
    if (!ball) throw std::logic_error("the fire tower's fireball '" + go->name + "' has no FireBall");
    ball->target = target;
    ball->origin = transform();
    // Already scaled by the knights' level in TowerBase::Start.
    ball->damage = damage;
}
