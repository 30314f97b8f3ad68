// Rewarded adverts. The network is a device service (`services().adverts`) whose callbacks may come on
// any thread; this side hands each of them to the main thread before any handler of the game runs, and
// keeps the game's handlers on the main thread the whole time.
//
//   RewardedAd ad(placementId);
//   ad.onRewardEarned([this] { reward(); }).onClosed([this] { reload(); });
//   ad.load(AdRequest().addExtra("max_ad_content_rating", "T"));
//   if (ad.isLoaded()) ad.show();
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"

namespace zd {

using AdExtras = std::map<std::string, std::string>;

// The advertising network. Every callback may be made on a thread of the network's own.
class RewardedAdService {
public:
    struct Events {
        std::function<void(bool loaded, const std::string& error)> loaded;
        std::function<void()> rewardEarned;   // watched to the end
        std::function<void()> closed;
    };
    virtual ~RewardedAdService() = default;
    virtual void initialize(const std::string& accountId, std::function<void()> done) = 0;
    // `advert` names the advert in the later show.
    virtual void load(int advert, const std::string& placementId, const AdExtras& extras, Events events) = 0;
    virtual void show(int advert) = 0;
};

// A network that answers as its script says, each answer from a worker thread, as real networks do.
class ScriptedAdService : public RewardedAdService {
public:
    struct Call {
        std::string what;   // "initialize", "load", "show"
        std::string id;     // the account, the placement or the advert
        AdExtras extras;
    };

    ~ScriptedAdService() override;

    // Read when a call is made.
    void setFill(bool fill);         // loads succeed ("no fill" otherwise)
    void setWatched(bool watched);   // a shown advert is watched to the end (reward, then closed)
    // Each call waits for its worker before it returns, so a run is the same every time. Off, workers run
    // freely and a test waits for them with waitIdle().
    void setWaitForWorkers(bool wait);
    // While held, workers wait before answering.
    void hold();
    void release();
    void waitIdle();

    std::vector<Call> calls() const;
    std::set<std::thread::id> callbackThreads() const;

    void initialize(const std::string& accountId, std::function<void()> done) override;
    void load(int advert, const std::string& placementId, const AdExtras& extras, Events events) override;
    void show(int advert) override;

private:
    void work(std::function<void()> answer);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool fill_ = true, watched_ = true, wait_ = true, held_ = false;
    std::vector<Call> calls_;
    std::set<std::thread::id> threads_;
    std::map<int, Events> loaded_;   // adverts ready to show
    std::vector<std::thread> workers_;
};

struct AdRequest {
    AdExtras extras;
    AdRequest& addExtra(const std::string& key, const std::string& value) {
        extras[key] = value;
        return *this;
    }
};

// One rewarded advert of a placement. Copies share the advert.
class RewardedAd {
public:
    explicit RewardedAd(std::string placementId = "");

    RewardedAd& onRewardEarned(std::function<void()> handler);
    RewardedAd& onClosed(std::function<void()> handler);
    RewardedAd& onLoadFailed(std::function<void(const std::string& error)> handler);

    void load(const AdRequest& request);
    bool isLoaded() const;
    // Not loaded: a warning, nothing shown.
    void show();
    const std::string& placementId() const;

    struct State;

private:
    std::shared_ptr<State> s_;
};

namespace MobileAds {
// Starts the network with the account of the setting `services().advertAccountId`.
void initialize(std::function<void()> done = {});
}

// The engine side of the adverts: which advert an answer belongs to, and the hand-off to the main thread.
class Adverts : public EngineModule {
public:
    RewardedAdService& service();   // the one in the services, a scripted one when none was given
    void initialize(std::function<void()> done);
    void load(const std::shared_ptr<RewardedAd::State>& ad, const AdRequest& request);
    void show(const std::shared_ptr<RewardedAd::State>& ad);

    static Adverts& get();

private:
    enum class Event { Loaded, Failed, Reward, Closed };
    void deliver(int advert, Event e, const std::string& error);

    int next_ = 1;
    std::map<int, std::shared_ptr<RewardedAd::State>> adverts_;   // those that may still hear back
    std::map<int, std::function<void()>> initializing_;
};

}  // namespace zd
