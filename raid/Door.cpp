// A building's door: the member the raid controller calls.
#include "raid/Door.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(Door) {}

// The door's own reaction to the hero leaving comes with the castles.
void Door::exit() {}
