// The portal of a raid map: hands up to six skeletons to the player's army while the hero stands at it. A new
// skeleton takes the army's first post and the others move one post back, the forge and market bonuses moving
// along with the posts; a tap in the strategic view opens its panel, or offers a walk there.
#pragma once

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "raid/StrategicTap.h"

class Stats;

class PortalR : public zd::Behaviour {
public:
    static constexpr int handOut = 6;  // skeletons a raid

    static inline zd::Ref<PortalR> portal;
    zd::Ref<zd::Transform> Point;    // where the hero walks to
    zd::Ref<zd::Transform> PointSk;  // where skeletons appear
    zd::AssetReference skeleton;
    bool player = false;  // the hero stands in its trigger
    int skeletons = 0;    // left to hand out
    bool creating = false;
    int posDificulty = 0;  // the army's first troop post: 6 on difficulty 3
    StrategicTap tap;

    static void resetStatics() { portal = nullptr; }

    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;
    void OnTriggerExit(zd::Collider& other) override;
    void OnPointerDown() override { tap.pressed(); }
    void OnPointerUp() override;

    void CreateSkeleton();
    void InstansiateSkeleton();
    zd::Routine addBonus(zd::Ref<Stats> stats);
    zd::Routine coolDown();
};
