// The portal's registration.
#include "raid/PortalR.h"

#include "platform/TypeRegistry.h"

ZD_REGISTER(PortalR) {
    ZD_FIELD(skeleton);
}
