// The altar spot of a raid map: gives the altar powers their lightning and bear when the map starts; a tap
// in the strategic view opens the altar's panel with the hero there, else offers a walk to its nearest side.
#pragma once

#include <vector>

#include "platform/AssetLoader.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "raid/StrategicTap.h"

class AltarR : public zd::Behaviour {
public:
    static inline zd::Ref<zd::Template> Thunder;  // the altar powers' copies
    static inline zd::AssetReference Bear;

    std::vector<zd::Ref<zd::Transform>> Points;  // travel points, one a side
    zd::Ref<zd::Transform> Point;                // the one chosen
    bool player = false;                         // the hero stands in its trigger
    zd::Ref<zd::Template> thunder;               // the lightning strike
    zd::AssetReference bear;                     // a bear of the player's side
    StrategicTap tap;

    static void resetStatics() {
        Thunder = nullptr;
        Bear = {};
    }

    void Start() override;
    void OnTriggerEnter(zd::Collider& other) override;
    void OnTriggerExit(zd::Collider& other) override;
    void OnPointerDown() override { tap.pressed(); }
    void OnPointerUp() override;

    // The travel point nearest to the hero; the first listed on ties.
    zd::Transform* nearestPoint() const;
};
