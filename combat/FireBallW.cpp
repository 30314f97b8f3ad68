// The witch's fireball's own arc.
#include "combat/FireBallW.h"

#include "platform/TypeRegistry.h"

using namespace zd;

// Replaces the base arc with one scaled by the throw's own height and length; the base Start calls
// launch once, and its Update calls aimPoint.
ZD_REGISTER(FireBallW) {
    ZD_BASE(FireBall);
    ZD_FIELD(temporal);
}

void FireBallW::launch() {
    height = transform()->position().y;
    distance0 = Vector3::Distance(transform()->position(), target->position());
    percentajeD = distance0 / 140 * temporal + 1.1f;
}

Vector3 FireBallW::aimPoint() {
    const Vector3 at = target->position();
    const float d = Vector3::Distance(transform()->position(), at);
    float factor = 0.2f;
    // Height 10, distance0 70 and temporal 1 give percentajeD 1.6, so the raise is 16 at 70 away
    // and 8 at 35. Within 8, percentaje keeps its last value; a throw begun that close leaves it 0
    // and aims straight at the target.
    if (d > 8) {
        percentaje = d / distance0;
        factor = percentajeD;
    }
    return at + Vector3::up() * (height * percentaje * factor);
}
