// A house's fire.
#include "raid/Burn.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(Burn) {
    ZD_FIELD(fire);
}
