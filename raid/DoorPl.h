// The door of a forge, market, portal or altar: the hero walking into it opens that place's panel (a forge's
// or market's only once it is taken).
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

class ForgeR;
class MarketR;
class PortalR;
class AltarR;

class DoorPl : public zd::Behaviour {
public:
    zd::Ref<ForgeR> forge;  // at most one of the four is set
    zd::Ref<MarketR> market;
    zd::Ref<PortalR> portal;
    zd::Ref<AltarR> altar;

    void OnCollisionEnter(zd::Collision& collision) override;
    // The hero touched the door.
    void touched();
};
