// The blast's one-hit window.
#include "combat/FireBallEx.h"

#include <algorithm>

#include "combat/Fighter.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Turns one explosion into single hits: startEx empties the list of struck colliders, enables the
// trigger and lets close shut it after 0.1 s, while OnTriggerEnter deals the damage in between.
// The damage, origin and powers must be filled in before startEx.
ZD_REGISTER(FireBallEx) {
    ZD_FIELD(damage);
    ZD_FIELD(origin);
    ZD_FIELD(powers);
}

void FireBallEx::Awake() {
    explCollider = gameObject()->GetComponent<Collider>();
}

void FireBallEx::startEx() {
    targets.clear();
    // Switched on again, the collider reports every unit already inside it.
    explCollider->setEnabled(true);
    StartCoroutine(close());
}

Routine FireBallEx::close() {
    co_await wait(0.1);
    explCollider->setEnabled(false);
}

void FireBallEx::OnTriggerEnter(Collider& other) {
    if (other.isTrigger || !(other.CompareTag("TeamA") || other.CompareTag("TeamB"))) return;
    // A collider that leaves and comes back within the window is not hit twice.
    if (std::find(targets.begin(), targets.end(), Ref<Collider>(&other)) != targets.end()) return;
    targets.push_back(&other);
    Fighter* victim = other.gameObject()->GetComponent<Fighter>();
    if (!victim) return;
    victim->takeDamage(damage, 0.65f * victim->height, 0, origin, gameObject(), powers, false, false);
}
