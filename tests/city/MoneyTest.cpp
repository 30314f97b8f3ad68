// The rewarded-advert service: the market placement's loads and their extra, an advert asked for before it
// loaded, a reward and the loads after it, the one service across scene loads, the answers from the network's
// threads handled on the main thread, and the error panel's timeline.
#include <thread>

#include "CityFixture.h"
#include "city/Money.h"
#include "platform/Adverts.h"

using namespace zd;
using zd::testing::CityScene;

namespace {

class Adverts : public CityScene {
protected:
    Adverts() : network(std::make_shared<ScriptedAdService>()) {
        services().adverts = network;
        services().advertAccountId = "account";
    }
    ~Adverts() override {
        network->release();
        network->waitIdle();
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& c : network->calls())
            if (c.what == what) ++n;
        return n;
    }
    // The city open and the market's advert answered.
    Money& openCity() {
        open();
        t.step(2);
        return *Money::money;
    }
    std::shared_ptr<ScriptedAdService> network;
};

TEST_F(Adverts, TheMarketPlacementLoadsWithTheRatingExtra) {
    openCity();
    const auto calls = network->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "initialize");
    EXPECT_EQ(calls[0].id, "account");
    EXPECT_EQ(calls[1].what, "load");
    EXPECT_EQ(calls[1].id, "ca-app-pub-3940256099942544/5224354917");  // the setting's shipped value
    EXPECT_EQ(calls[1].extras, (AdExtras{{"max_ad_content_rating", "T"}}));
    EXPECT_TRUE(Money::money->marketAd.isLoaded());
}

TEST_F(Adverts, AnAdvertNotLoadedShowsTheErrorAndLoadsAgainUntilOneIsThere) {
    network->setFill(false);
    Money& money = openCity();
    EXPECT_FALSE(money.marketAd.isLoaded());
    money.RewardedVideoMarket();
    EXPECT_EQ(count("show"), 0);
    EXPECT_EQ(count("load"), 2);
    t.step(2);
    EXPECT_TRUE(shown("Canvas/Error"));
    EXPECT_EQ(text("Canvas/Error/Text"), "Check your internet connection");

    network->setFill(true);
    pass(4);  // the error panel's timeline is over
    EXPECT_FALSE(shown("Canvas/Error"));
    money.RewardedVideoMarket();  // the load of the last try had no fill yet
    EXPECT_EQ(count("load"), 3);
    t.step(2);
    pass(4);
    money.RewardedVideoMarket();
    EXPECT_EQ(count("show"), 1);
    EXPECT_EQ(count("load"), 3);
    t.step(2);
    EXPECT_FALSE(shown("Canvas/Error"));
}

TEST_F(Adverts, AWatchedAdvertRewardsAndTheClosedOneLoadsAgain) {
    struct Case {
        bool watched;
        int loadsAfter;  // the first, then one after the reward and one after the close
    };
    for (const Case& c : {Case{true, 3}, Case{false, 2}}) {
        SCOPED_TRACE(c.watched);
        network->setWatched(c.watched);
        const int before = count("load");
        Money& money = openCity();
        money.RewardedVideoMarket();
        t.step(2);
        EXPECT_EQ(count("load") - before, c.loadsAfter);
        // The later load replaces the earlier: one advert ready again.
        t.step(2);
        EXPECT_TRUE(money.marketAd.isLoaded());
        // The next round starts from a fresh service.
        Destroy(Money::money->gameObject());
        Money::resetStatics();
    }
}

TEST_F(Adverts, ASecondServiceBroughtByAReloadedSceneDestroysItself) {
    Money& first = openCity();
    AdministratorCity::resetStatics();
    open();
    t.step(2);
    EXPECT_EQ(Money::money.get(), &first);
    int services = 0;
    for (const auto& go : t.engine().objects())
        if (go->GetComponent<Money>()) ++services;
    EXPECT_EQ(services, 1);
    EXPECT_EQ(count("initialize"), 1);
    EXPECT_EQ(count("load"), 1);
}

TEST_F(Adverts, TheNetworksAnswersFromItsOwnThreadsAreHandledOnTheMainThread) {
    Money& money = openCity();
    network->setWaitForWorkers(false);
    money.RewardedVideoMarket();
    network->waitIdle();  // the reward and the close have been answered on the network's thread
    EXPECT_EQ(network->callbackThreads().count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(count("load"), 1);  // nothing of the game has run yet
    t.step();
    EXPECT_EQ(count("load"), 3);
}

TEST_F(Adverts, TheErrorPanelComesInSoundsStaysThreeSecondsAndGoes) {
    AdministratorCity& a = open();
    AdministratorCity::sound = true;
    GameObject& panel = *a.guiError;
    const double start = Time::time;
    a.showError("Check your internet connection");
    EXPECT_EQ(oneShots("Click"), 1);
    EXPECT_TRUE(panel.activeSelf());
    pass(0.1);
    EXPECT_GT(panel.transform()->localScale.x, 0);
    EXPECT_LT(panel.transform()->localScale.x, 1);
    EXPECT_EQ(oneShots("CityError"), 0);
    pass(0.15);
    EXPECT_FLOAT_EQ(panel.transform()->localScale.x, 1);
    EXPECT_EQ(oneShots("CityError"), 1);
    for (const AudioEvent& e : AudioRecord::get().events())
        if (e.clip == "CityError") {
            EXPECT_NEAR(e.time - start, 0.2, 0.02);
            EXPECT_FLOAT_EQ(e.volumeScale, 5);
        }
    pass(3);  // 3.25 s in: scaling out
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_LT(panel.transform()->localScale.x, 1);
    pass(0.2);
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
