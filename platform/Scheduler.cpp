// Invocations and sequence waits. Nothing scheduled in a frame runs in that same frame.
#include "platform/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace zd {

namespace {
// Game time is a sum of frame steps; a due time this close counts as reached.
constexpr double kEpsilon = 1e-7;

// "void AdministratorRansak::hideMainUIE()" -> "hideMainUIE"
std::string routineName(const char* function) {
    // Parameters go first because they may hold "::" or spaces themselves. The last cut serves
    // free functions: "zd::Routine fade(int)" becomes "zd::Routine fade", then "Routine fade",
    // then "fade".
    std::string s = function ? function : "routine";
    if (auto paren = s.find('('); paren != std::string::npos) s.resize(paren);
    if (auto colon = s.rfind("::"); colon != std::string::npos) s = s.substr(colon + 2);
    if (auto space = s.rfind(' '); space != std::string::npos) s = s.substr(space + 1);
    return s;
}

template <class V, class P>
void eraseOne(V& v, const P& p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}
}  // namespace

// The invocation is shared by the component's list, which cancel and pending search, and the heap,
// which orders it by due time. A negative `first` counts as 0, and a negative `period` means a
// single run.
void Scheduler::invoke(Component& c, Component::Method m, double first, double period) {
    auto inv = std::make_shared<Invocation>();
    inv->component = &c;
    inv->method = m;
    inv->due = Time::time + std::max(0.0, first);
    inv->period = period;
    inv->frame = Time::frameCount;
    c.invocations_.push_back(inv);
    // Braced initialisers evaluate left to right, so the due time is read before `inv` is moved
    // from. The sequence number keeps equal due times in the order they were scheduled.
    invocations_.push({inv->due, seq_++, std::move(inv)});
}

void Scheduler::cancel(Component& c, Component::Method m) {
    auto& list = c.invocations_;
    // A heap cannot drop an entry from its middle, so cancelling only sets a flag, and
    // runInvocations discards the entry when it reaches the top.
    for (auto& inv : list)
        if (!m || inv->method == m) inv->cancelled = true;
    std::erase_if(list, [](const auto& inv) { return inv->cancelled; });
}

bool Scheduler::pending(const Component& c, Component::Method m) {
    return std::any_of(c.invocations_.begin(), c.invocations_.end(),
                       [&](const auto& inv) { return !inv->cancelled && (!m || inv->method == m); });
}

void Scheduler::runInvocations() {
    Engine& engine = Engine::current();
    const double now = Time::time + kEpsilon;
    const int frame = Time::frameCount;
    std::vector<InvokeEntry> later;
    while (!invocations_.empty() && invocations_.top().due <= now) {
        InvokeEntry e = invocations_.top();
        invocations_.pop();
        Invocation& inv = *e.inv;
        if (inv.cancelled) continue;
        // Entries scheduled this frame are held aside until the loop ends; pushed straight back,
        // they would be popped again without end.
        if (inv.frame == frame) {
            later.push_back(std::move(e));
            continue;
        }
        Component& c = *inv.component;
        const MethodInfo* info = c.type().method(inv.method);
        engine.guarded(c, info ? info->name.c_str() : "invocation", [&] { (c.*inv.method)(); });
        // The method may have cancelled its own invocation, which must then not be queued again.
        if (inv.cancelled) continue;
        if (inv.period >= 0) {
            // Counting from the old due time avoids drift, and the frame mark limits it to one run
            // a frame. With period 0.1 and a frame ending at 0.35, the run due at 0.1 happens now
            // and the one due at 0.2 waits for the next frame.
            inv.due += inv.period;
            inv.frame = frame;
            invocations_.push({inv.due, seq_++, std::move(e.inv)});
        } else {
            inv.cancelled = true;
            eraseOne(c.invocations_, e.inv);
        }
    }
    for (auto& e : later) invocations_.push(std::move(e));
}

RoutineHandle Scheduler::start(Component& host, Routine routine) {
    // From here the scheduler owns the coroutine frame, so each way out must destroy it or leave
    // that to finish or kill.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!host.gameObject() || !host.gameObject()->activeInHierarchy()) {
        h.destroy();
        throw std::logic_error("a sequence cannot start on the inactive object '" +
                               (host.gameObject() ? host.gameObject()->name : std::string("?")) + "'");
    }
    auto s = std::make_shared<RoutineState>();
    s->root = h;
    s->leaf = h;
    s->host = &host;
    s->name = routineName(h.promise().function);
    h.promise().state = s;
    host.routines_.push_back(s);
    // The first resume runs the sequence up to its first wait before start returns. It may even
    // end there, in which case the returned handle already reports that it is not running.
    RoutineHandle handle{s};
    resume(s);
    return handle;
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& s) {
    // A coroutine must not be destroyed while it executes, so kill only leaves a request while
    // this flag is set. The request is met once the sequence has suspended, and it takes
    // precedence over finish so the frame is destroyed once.
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->killRequested) {
        s->killRequested = false;
        kill(s);
    } else if (s->root.done()) {
        finish(s);
    }
}

void Scheduler::finish(const std::shared_ptr<RoutineState>& s) {
    auto h = Routine::Handle::from_address(s->root.address());
    // The fault and host are copied out because destroy frees the promise. The fault is rethrown
    // last, when the sequence is already off its host's list.
    std::exception_ptr fault = h.promise().fault;
    Component* host = s->host;
    s->alive = false;
    eraseOne(host->routines_, s);
    h.destroy();
    if (fault) {
        Engine::current().guarded(*host, s->name.c_str(), [&] { std::rethrow_exception(fault); });
    }
}

void Scheduler::kill(const std::shared_ptr<RoutineState>& s) {
    if (!s->alive) return;
    if (s->running) {
        s->killRequested = true;
        return;
    }
    // Marked dead first, so a stop reached from a destructor in the frame does nothing. Destroying
    // the root also destroys the routines it awaits, as their Routine objects live in its frame.
    s->alive = false;
    eraseOne(s->host->routines_, s);
    s->root.destroy();
}

void Scheduler::stopAll(Component& host) {
    // Works on a copy, since kill erases from the host's own list.
    auto list = host.routines_;
    for (auto& s : list) kill(s);
}

void Scheduler::waitFor(const std::shared_ptr<RoutineState>& s, double seconds, bool realtime) {
    if (!s) throw std::logic_error("wait outside a started sequence");
    // The new id outdates earlier entries of this sequence. At game time 5, wait(0.2) is queued
    // for 5.2 with the id it must still have then.
    ++s->waitId;
    const double base = realtime ? Time::unscaledTime : Time::time;
    (realtime ? realtimeWaits_ : waits_).push({base + std::max(0.0, seconds), seq_++, s, s->waitId, Time::frameCount});
}

void Scheduler::waitNextFrame(const std::shared_ptr<RoutineState>& s) {
    if (!s) throw std::logic_error("wait outside a started sequence");
    ++s->waitId;
    nextFrame_.push_back({0, seq_++, s, s->waitId, Time::frameCount});
}

void Scheduler::waitUntil(const std::shared_ptr<RoutineState>& s, std::function<bool()> predicate) {
    if (!s) throw std::logic_error("wait outside a started sequence");
    ++s->waitId;
    until_.push_back({s, s->waitId, std::move(predicate)});
}

void Scheduler::runWaits(MinHeap<WaitEntry>& heap, double now) {
    const int frame = Time::frameCount;
    std::vector<WaitEntry> later;
    while (!heap.empty() && heap.top().due <= now + kEpsilon) {
        WaitEntry e = heap.top();
        heap.pop();
        // Entries of ended sequences stay in the heap until their time comes and are dropped here.
        if (!e.state->alive || e.state->waitId != e.waitId) continue;
        if (e.frame == frame) {
            later.push_back(std::move(e));
            continue;
        }
        resume(e.state);
    }
    for (auto& e : later) heap.push(std::move(e));
}

void Scheduler::runRoutines() {
    runWaits(waits_, Time::time);
    runWaits(realtimeWaits_, Time::unscaledTime);

    const int frame = Time::frameCount;
    std::vector<WaitEntry> due;
    // Swapped out so that a resumed sequence can queue its next wait without changing the list
    // being walked.
    due.swap(nextFrame_);
    for (auto& e : due) {
        if (!e.state->alive || e.state->waitId != e.waitId) continue;
        if (e.frame == frame)
            nextFrame_.push_back(std::move(e));
        else
            resume(e.state);
    }

    // The count is fixed beforehand, so conditions added by sequences resumed in this loop are
    // first tested in the next pass.
    const std::size_t n = until_.size();
    for (std::size_t i = 0; i < n && i < until_.size(); ++i) {
        UntilEntry& e = until_[i];
        if (!e.state->alive || e.state->waitId != e.waitId) {
            e.state.reset();
            continue;
        }
        bool ready = false;
        auto state = e.state;
        Engine::current().guarded(*state->host, state->name.c_str(), [&] { ready = until_[i].predicate(); });
        if (ready) {
            // Emptied before resuming, because the sequence may wait again and grow the vector,
            // leaving `e` dangling. Empty entries are erased after the loop, which keeps the
            // indices steady.
            until_[i].state.reset();
            resume(state);
        }
    }
    std::erase_if(until_, [](const UntilEntry& e) { return !e.state; });
}

void Scheduler::clear() {
    invocations_ = {};
    waits_ = {};
    realtimeWaits_ = {};
    nextFrame_.clear();
    until_.clear();
}

void RoutineHandle::stop() {
    if (auto s = state_.lock(); s && s->alive) Engine::current().scheduler().kill(s);
    // This handle lets go even when kill could only leave a request; other copies report running
    // until the sequence suspends.
    state_.reset();
}

namespace detail {
void suspendFor(const std::shared_ptr<RoutineState>& s, double seconds, bool realtime) {
    Engine::current().scheduler().waitFor(s, seconds, realtime);
}
void suspendNextFrame(const std::shared_ptr<RoutineState>& s) { Engine::current().scheduler().waitNextFrame(s); }
void suspendUntil(const std::shared_ptr<RoutineState>& s, std::function<bool()> predicate) {
    Engine::current().scheduler().waitUntil(s, std::move(predicate));
}
}  // namespace detail

}  // namespace zd
