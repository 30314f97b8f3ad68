// The giant's clip events, registered so its clips find them.
#include "core/testGiant.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(testGiant) {
    ZD_METHOD(weaponOn);
    ZD_METHOD(weaponOnP);
    ZD_METHOD(footOn);
    ZD_METHOD(weaponOff);
}
