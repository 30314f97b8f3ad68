// The city hero's base statistics' registration.
#include "city/StatsC.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(StatsC) {
    ZD_FIELD(level);
    ZD_FIELD(heal);
    ZD_FIELD(energy);
    ZD_FIELD(damage);
    ZD_FIELD(defense);
    ZD_FIELD(regEnergy);
    ZD_FIELD(regLife);
}
