// The arrow's flight and hit.
#include "combat/Arrow.h"

#include "combat/ArrowHit.h"
#include "combat/Battle.h"
#include "combat/Flight.h"
#include "combat/Fighter.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Flies an arrow at a moving target and delivers its hit once. Start caches the target's parts,
// Update steers through flight::frame and fly, and strike pins the arrow, deals the damage and
// passes control to ArrowHit.
ZD_REGISTER(Arrow) {
    ZD_FIELD(target);
    ZD_FIELD(damage);
    ZD_FIELD(origin);
    ZD_FIELD(powers);
    ZD_FIELD(archer);
    ZD_FIELD(Speed);
}

void Arrow::Start() {
    if (!target) {
        Destroy(gameObject());
        return;
    }
    Speed = 20;
    arrow = this;
    arrowHit = gameObject()->GetComponent<ArrowHit>();
    targetStats = target->gameObject()->GetComponent<Fighter>();
    height = 0.65f * targetStats->height;
    // Kept as the divisor for `distance` in fly: with a launch distance of 20 and 5 left to go,
    // the share is 0.25.
    distance0 = flight::launchDistance(Vector3::Distance(transform()->position(), target->position()));
    objective = targetStats->Spin3;
}

void Arrow::Update() {
    flight::frame(*this, target, [this] { fly(); });
}

void Arrow::fly() {
    Transform& self = *transform();
    const Vector3 at = target->position();
    distance = Vector3::Distance(self.position(), at) / distance0;
    const Vector3 aim = at + Vector3::up() * flight::arcRaise(height, distance);
    position_x = aim.x;
    position_y = aim.y;
    position_z = aim.z;
    self.LookAt(aim);
    self.setPosition(Vector3::MoveTowards(self.position(), aim, flight::stepLength(Speed)));
    // MoveTowards stops on the aim point instead of passing it, so even this tiny tolerance is met
    // on arrival.
    if (Vector3::Distance(self.position(), aim) < 0.00001f) strike();
}

bool Arrow::harmless() const {
    const Battle* battle = Battle::current();
    return battle && battle->noArrows();
}

void Arrow::strike() {
    Transform& self = *transform();
    self.setPosition(objective->position());
    // Parented to the body part, so the stuck arrow follows the target's movement.
    self.SetParent(objective);
    if (!harmless())
        targetStats->takeDamage(damage, 0.65f * targetStats->height, 0, origin, gameObject(), powers, archer, true);
    // Enabling ArrowHit starts the removal timer, and disabling this component ends Update, so the
    // arrow cannot strike twice.
    arrowHit->setEnabled(true);
    setEnabled(false);
}
