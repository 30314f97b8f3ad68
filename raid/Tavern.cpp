// A raid map's tavern: its registration.
#include "raid/Tavern.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(Tavern) {}
