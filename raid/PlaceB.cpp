// A dressed spot.
#include "raid/PlaceB.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"
#include "raid/Dressing.h"

using namespace zd;

// Loads one of the spot's buildings asynchronously at a random yaw; `done` keeps a repeated start
// from adding another.
ZD_REGISTER(PlaceB) {
    ZD_FIELD(bildings);
}

void PlaceB::Start() {
    if (done) return;
    // The draw below is fixed at 0 to 2, so index 2 must exist.
    if (bildings.size() < 3) throw std::logic_error("the spot '" + name() + "' has fewer than three buildings");
    const int k = Random::Range(0, 2);
    const int yaw = Random::Range(0, 359);
    bildings[std::size_t(k)].InstantiateAsync(transform()->position(), dressingRotation(*transform(), yaw));
    done = true;
}
