// Rewarded adverts: the scripted network and the hand-off of every answer to the main thread.
#include "platform/Adverts.h"

#include <stdexcept>

#include "platform/MainThread.h"

namespace zd {

// ---- the scripted network ----

ScriptedAdService::~ScriptedAdService() {
    // Held workers must be let go first, or the join in `waitIdle` would never return.
    release();
    waitIdle();
}

void ScriptedAdService::setFill(bool fill) {
    std::lock_guard<std::mutex> lock(mutex_);
    fill_ = fill;
}

void ScriptedAdService::setWatched(bool watched) {
    std::lock_guard<std::mutex> lock(mutex_);
    watched_ = watched;
}

void ScriptedAdService::setWaitForWorkers(bool wait) {
    std::lock_guard<std::mutex> lock(mutex_);
    wait_ = wait;
}

void ScriptedAdService::hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = true;
}

void ScriptedAdService::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
    }
    released_.notify_all();
}

void ScriptedAdService::waitIdle() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The threads are taken out under the lock but joined outside it, because each worker
        // needs the same mutex before it can answer.
        workers.swap(workers_);
    }
    for (auto& w : workers) w.join();
}

std::vector<ScriptedAdService::Call> ScriptedAdService::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::set<std::thread::id> ScriptedAdService::callbackThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
}

void ScriptedAdService::work(std::function<void()> answer) {
    // Each answer gets its own thread, which waits out a hold and records its id under the lock.
    // The lock is released before `answer` runs, so a callback may call the service again.
    std::thread worker([this, answer = std::move(answer)] {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait(lock, [this] { return !held_; });
            threads_.insert(std::this_thread::get_id());
        }
        answer();
    });
    std::unique_lock<std::mutex> lock(mutex_);
    // While held, joining here would block the caller, who may be the one meant to call `release`.
    // Such workers are kept for `waitIdle`, like those started with waiting switched off.
    if (wait_ && !held_) {
        // The worker locks this mutex before answering, so joining with it still locked would
        // hang.
        lock.unlock();
        worker.join();
    } else {
        workers_.push_back(std::move(worker));
    }
}

void ScriptedAdService::initialize(const std::string& accountId, std::function<void()> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back({"initialize", accountId, {}});
    }
    work([done = std::move(done)] {
        if (done) done();
    });
}

void ScriptedAdService::load(int advert, const std::string& placementId, const AdExtras& extras, Events events) {
    bool fill;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back({"load", placementId, extras});
        // The setting is copied when the call is made, so a later `setFill` does not change an
        // answer already on its way.
        fill = fill_;
        // Only a filled load is stored, so a `show` of a failed one finds nothing and gives no
        // answer.
        if (fill) loaded_[advert] = events;
    }
    work([fill, events = std::move(events)] {
        if (events.loaded) events.loaded(fill, fill ? "" : "no fill");
    });
}

void ScriptedAdService::show(int advert) {
    Events events;
    bool watched;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back({"show", std::to_string(advert), {}});
        auto it = loaded_.find(advert);
        if (it == loaded_.end()) return;   // shown once at most
        events = std::move(it->second);
        loaded_.erase(it);
        watched = watched_;
    }
    work([watched, events = std::move(events)] {
        // The reward comes before the close; an advert not watched to the end reports only the
        // close.
        if (watched && events.rewardEarned) events.rewardEarned();
        if (events.closed) events.closed();
    });
}

// ---- the game's side ----

struct RewardedAd::State {
    std::string placementId;
    std::function<void()> rewardEarned, closed;
    std::function<void(const std::string&)> loadFailed;
    int advert = 0;          // the latest load's
    // Set by a `Loaded` answer to the latest load, and cleared by the next load or show.
    bool loaded = false;
    // True from the show until the close; it keeps the advert in `adverts_` even when the game has
    // dropped its `RewardedAd`.
    bool showing = false;
};

RewardedAd::RewardedAd(std::string placementId) : s_(std::make_shared<State>()) {
    s_->placementId = std::move(placementId);
}

RewardedAd& RewardedAd::onRewardEarned(std::function<void()> handler) {
    s_->rewardEarned = std::move(handler);
    return *this;
}

RewardedAd& RewardedAd::onClosed(std::function<void()> handler) {
    s_->closed = std::move(handler);
    return *this;
}

RewardedAd& RewardedAd::onLoadFailed(std::function<void(const std::string&)> handler) {
    s_->loadFailed = std::move(handler);
    return *this;
}

void RewardedAd::load(const AdRequest& request) { Adverts::get().load(s_, request); }
bool RewardedAd::isLoaded() const { return s_->loaded; }
void RewardedAd::show() { Adverts::get().show(s_); }
const std::string& RewardedAd::placementId() const { return s_->placementId; }

void MobileAds::initialize(std::function<void()> done) { Adverts::get().initialize(std::move(done)); }

Adverts& Adverts::get() {
    auto* m = Engine::current().module<Adverts>();
    if (!m) throw std::logic_error("the engine has no advert service");
    return *m;
}

RewardedAdService& Adverts::service() {
    auto& s = services().adverts;
    // The scripted network is stored in the services, so later calls reach the same one with its
    // loaded adverts.
    if (!s) s = std::make_shared<ScriptedAdService>();
    return *s;
}

namespace {
// What crosses to the network's threads is only the inbox and plain values, never a handler of the game.
template <class F>
auto toMain(std::shared_ptr<MainThreadInbox> inbox, F onMain) {
    // The arguments are copied into the posted task because references to them may be dead by the
    // time the main thread runs it.
    return [inbox = std::move(inbox), onMain](auto&&... args) { inbox->post([onMain, args...] { onMain(args...); }); };
}
}  // namespace

void Adverts::initialize(std::function<void()> done) {
    const int id = next_++;
    // The handler stays here on the main thread and only its id travels. With no handler there is
    // no entry, and the answer is ignored.
    if (done) initializing_[id] = std::move(done);
    service().initialize(services().advertAccountId, toMain(MainThread::get().inbox(), [id] {
        // The module is looked up again when the task runs, since it may no longer exist by then.
        auto* m = Engine::current().module<Adverts>();
        if (!m) return;
        auto it = m->initializing_.find(id);
        if (it == m->initializing_.end()) return;
        // The handler is moved out and its entry erased before it runs, so a repeated answer finds
        // nothing and the handler may itself start another initialization.
        auto handler = std::move(it->second);
        m->initializing_.erase(it);
        runGuarded("advert start-up completion", handler);
    }));
}

void Adverts::load(const std::shared_ptr<RewardedAd::State>& ad, const AdRequest& request) {
    // Adverts the game has dropped that are not on screen will not be heard of again.
    std::erase_if(adverts_, [](auto& a) { return a.second.use_count() == 1 && !a.second->showing; });
    const int id = next_++;
    // The new id makes answers to earlier loads stale. If load 3 is followed by load 4, a late
    // `Loaded` for 3 no longer marks the advert as loaded.
    ad->advert = id;
    ad->loaded = false;
    adverts_[id] = ad;
    auto inbox = MainThread::get().inbox();
    // Builds the main-thread step for one event, carrying just the advert's number and the event
    // kind; `deliver` finds the advert from the number.
    auto event = [](int advert, Event e) {
        return [advert, e](const std::string& error) {
            if (auto* m = Engine::current().module<Adverts>()) m->deliver(advert, e, error);
        };
    };
    RewardedAdService::Events events;
    auto loaded = toMain(inbox, event(id, Event::Loaded));
    auto failed = toMain(inbox, event(id, Event::Failed));
    // This choice runs on whichever thread the network calls from, and touches only its captured
    // posting functions, not the advert's state.
    events.loaded = [loaded, failed](bool ok, const std::string& error) {
        if (ok)
            loaded(std::string());
        else
            failed(error);
    };
    auto reward = toMain(inbox, event(id, Event::Reward));
    auto closed = toMain(inbox, event(id, Event::Closed));
    events.rewardEarned = [reward] { reward(std::string()); };
    events.closed = [closed] { closed(std::string()); };
    service().load(id, ad->placementId, request.extras, std::move(events));
}

void Adverts::show(const std::shared_ptr<RewardedAd::State>& ad) {
    if (!ad->loaded) {
        Engine::current().log(LogLevel::Warning, "advert of '" + ad->placementId + "' shown before it loaded");
        return;
    }
    // Cleared at once, so a second show without a new load only logs the warning.
    ad->loaded = false;
    ad->showing = true;
    Engine::current().log(LogLevel::Info, "advert of '" + ad->placementId + "' shown");
    service().show(ad->advert);
}

void Adverts::deliver(int advert, Event e, const std::string& error) {
    auto it = adverts_.find(advert);
    // Answers for adverts already closed, failed or dropped end here.
    if (it == adverts_.end()) return;
    // This copy keeps the state, and the handler stored in it, alive after the map entry is
    // erased, even if the handler drops the last `RewardedAd`.
    std::shared_ptr<RewardedAd::State> ad = it->second;
    const bool latest = ad->advert == advert;
    switch (e) {
        case Event::Loaded:
            if (latest) ad->loaded = true;
            break;
        case Event::Failed:
            adverts_.erase(it);
            // A failure of an outdated load removes its entry but does not reach the handler, as a
            // newer load is pending or done.
            if (latest && ad->loadFailed) runGuarded("advert load failure handler", [&] { ad->loadFailed(error); });
            break;
        case Event::Reward:
            // The reward counts even if a newer load has begun since the show. The entry stays,
            // because the close is still to come.
            if (ad->rewardEarned) runGuarded("advert reward handler", ad->rewardEarned);
            break;
        case Event::Closed:
            // The entry and the `showing` mark go before the handler runs, so a handler that
            // reloads the same advert starts from a finished state and gets a fresh entry.
            adverts_.erase(it);
            ad->showing = false;
            if (ad->closed) runGuarded("advert closed handler", ad->closed);
            break;
    }
}

}  // namespace zd
