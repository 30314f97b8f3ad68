// The main thread's queue of later-frame completions and of posts from other threads.
#include "platform/MainThread.h"

#include <algorithm>
#include <stdexcept>

namespace zd {

void MainThreadInbox::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(work));
}

std::vector<std::function<void()>> MainThreadInbox::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping the list out under the lock lets callbacks run with the mutex free, so they may
    // post again; such posts wait for the next take.
    return std::exchange(items_, {});
}

void MainThread::after(int frames, std::function<void()> work, std::string where) {
    // A delay of 0 or less becomes 1: asked for on frame 10, after(0) runs on frame 11.
    later_.push_back({Time::frameCount + std::max(1, frames), seq_++, std::move(work), std::move(where)});
}

void MainThread::beginFrame() {
    std::vector<Later> due;
    // Due work leaves later_ before any of it runs, since a callback may call after() and grow
    // that vector mid-loop.
    auto split = std::stable_partition(later_.begin(), later_.end(),
                                       [](const Later& l) { return l.frame > Time::frameCount; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(later_.end()));
    later_.erase(split, later_.end());
    // seq breaks ties, as std::sort keeps no order among equal frames.
    std::sort(due.begin(), due.end(),
              [](const Later& a, const Later& b) { return a.frame != b.frame ? a.frame < b.frame : a.seq < b.seq; });
    for (auto& l : due) runGuarded(l.where, l.work);
    for (auto& work : inbox_->take()) runGuarded("main-thread handoff", work);
}

MainThread& MainThread::get() {
    auto* m = Engine::current().module<MainThread>();
    if (!m) throw std::logic_error("the engine has no main-thread queue");
    return *m;
}

}  // namespace zd
