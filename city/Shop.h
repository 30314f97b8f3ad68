// The keeper of the player's gems: read when the city is created, every change saved at once.
#pragma once

#include "platform/Audio.h"
#include "platform/Component.h"

namespace zd {
class Text;
}

class Shop : public zd::Behaviour {
public:
    static inline int gems = 0;
    static inline zd::Ref<Shop> shop;
    static void resetStatics();

    // Set in the scene.
    zd::Ref<zd::Text> textGems;  // the top bar's gems counter
    zd::Ref<zd::AudioClip> gemsSound;

    void Awake() override;
    // Negative to spend.
    static void addGems(int number);
};
