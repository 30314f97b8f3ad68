// Work handed to the main thread: completions due on a later frame, and callbacks that other threads
// (an advertising network, say) post. Both run at the start of a frame, before the Start pass, so an object
// a completion creates gets its fields set before its Start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace zd {

// Runs an engine-side callback (a completion, a handler); a fault is logged and the frame goes on.
template <class F>
void runGuarded(const std::string& where, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Engine::current().fault(where, e.what());
    } catch (...) {
        Engine::current().fault(where, "unknown exception");
    }
}

// The one door from other threads into the game. Holders keep it by shared pointer, so a late post after
// the engine has gone is dropped instead of touching freed memory.
class MainThreadInbox {
public:
    void post(std::function<void()> work);
    std::vector<std::function<void()>> take();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

class MainThread : public EngineModule {
public:
    MainThread() : inbox_(std::make_shared<MainThreadInbox>()) {}

    // Runs `work` at the start of the frame `frames` after this one (at least the next); same-frame work runs
    // in request order.
    void after(int frames, std::function<void()> work, std::string where = "completion");
    std::shared_ptr<MainThreadInbox> inbox() const { return inbox_; }
    std::size_t pending() const { return later_.size(); }

    // Due completions first, then what other threads posted before this frame began.
    void beginFrame() override;

    static MainThread& get();

private:
    struct Later {
        int frame;
        std::uint64_t seq;
        std::function<void()> work;
        std::string where;
    };
    std::vector<Later> later_;
    std::uint64_t seq_ = 0;
    std::shared_ptr<MainThreadInbox> inbox_;
};

}  // namespace zd
