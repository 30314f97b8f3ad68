// The portal of a raid map, which hands skeletons to the player's army. Here: the scene's portal and the
// skeleton template the army spawns them from; the portal's own panel and travel come with the places.
#pragma once

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Object.h"

class PortalR : public zd::Behaviour {
public:
    static inline zd::Ref<PortalR> portal;
    zd::AssetReference skeleton;

    static void resetStatics() { portal = nullptr; }

    void Start() override { portal = this; }
};
