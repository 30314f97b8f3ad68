// The rewarded-advert service and its one placement, the black market's.
#include "city/Money.h"

#include <stdexcept>

#include "city/AdministratorCity.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

using namespace zd;

// Keeps a single object alive across scenes, holding one advert at a time in marketAd. Start loads
// the first, RewardedVideoMarket shows it, and the service's callbacks pay the reward and load a
// replacement, since a rewarded advert is good for one showing.
ZD_REGISTER(Money) {
    ZD_FIELD(adMarketId);
    ZD_METHOD(RewardedVideoMarket);
}

void Money::resetStatics() {
    money = nullptr;
}

void Money::Awake() {
    if (money) {
        Destroy(gameObject());
        return;
    }
    money = this;
    DontDestroyOnLoad(gameObject());
}

void Money::Start() {
    // A second copy is already being destroyed and must not load an advert of its own.
    if (money.get() != this) return;
    MobileAds::initialize();
    loadMarketAd();
}

void Money::loadMarketAd() {
    marketAd = RewardedAd(adMarketId);
    // The advertising service may outlive the object; a late answer then finds it gone.
    Ref<Money> self = this;
    // The handlers are attached before load, so they are in place for whatever the advert reports.
    marketAd.onRewardEarned([self] {
        if (self) self->RewardMarket();
    });
    marketAd.onClosed([self] {
        if (self) self->closeMarketAd();
    });
    marketAd.load(AdRequest().addExtra("max_ad_content_rating", "T"));
}

void Money::RewardedVideoMarket() {
    if (marketAd.isLoaded()) {
        marketAd.show();
        return;
    }
    if (!AdministratorCity::admin) throw std::logic_error("an advert asked for outside the city");
    // This tap gets only the notice; the new load is for a later tap.
    AdministratorCity::admin->showError("Check your internet connection");
    loadMarketAd();
}

void Money::RewardMarket() {
    if (!AdministratorCity::admin) throw std::logic_error("the market's reward came with no city controller");
    AdministratorCity::admin->rewardBMarket();
    loadMarketAd();
}

void Money::closeMarketAd() {
    loadMarketAd();
}
