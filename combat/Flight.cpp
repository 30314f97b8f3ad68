// The field projectiles' shared flight rules.
#include "combat/Flight.h"

namespace flight {

float launchDistance(float distance) {
    return distance < 3 ? 6 : distance;
}

float arcRaise(float height, float r) {
    if (r >= 0.6f) return height + r;
    if (r >= 0.4f) return height + r / 2;
    return height;
}

}  // namespace flight
