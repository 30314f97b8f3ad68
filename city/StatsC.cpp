// The city hero's base statistics' registration.
#include "city/StatsC.h"

#include "combat/Fighter.h"
#include "platform/TypeRegistry.h"

ZD_REGISTER(StatsC) {
    registerBaseStats(t);
}
