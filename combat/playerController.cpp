// The hero's third-person control's registration.
#include "combat/playerController.h"

#include "platform/TypeRegistry.h"

using namespace zd;

ZD_REGISTER(playerController) {}
