// The rewarded-advert service: one object for the whole run that keeps the black market's advert loaded,
// shows it when asked and gives the market's reward once it has been watched to the end.
#pragma once

#include <string>

#include "platform/Adverts.h"
#include "platform/Component.h"

class Money : public zd::Behaviour {
public:
    static inline zd::Ref<Money> money;  // the one service; a later copy goes with its object
    static void resetStatics();

    // Set in the scene: the placement's identifier with the advertising account.
    std::string adMarketId;
    zd::RewardedAd marketAd;  // the placement's current advert

    void Awake() override;
    void Start() override;

    void RewardedVideoMarket();
    // Handed to the advertising service; they run on the main thread.
    void RewardMarket();
    void closeMarketAd();
    void loadMarketAd();
};
