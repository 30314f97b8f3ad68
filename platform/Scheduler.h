// Delayed invocations and the waits of timed sequences, on game time (and real time for realtime waits).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace zd {

struct Invocation {
    Component* component = nullptr;
    Component::Method method = nullptr;
    double due = 0;
    double period = -1;        // < 0: once
    int frame = 0;             // frame it was scheduled in; it never runs in that frame
    bool cancelled = false;
};

class Scheduler {
public:
    // What is still waiting, for tests and benchmarks.
    std::size_t pendingWaits() const { return waits_.size() + realtimeWaits_.size() + nextFrame_.size(); }

private:
    // ---- engine internal: reached through Component, the routines' waits and the engine's frame ----
    friend class Engine;
    friend class Component;
    friend class RoutineHandle;
    friend void detail::suspendFor(const std::shared_ptr<RoutineState>&, double, bool);
    friend void detail::suspendNextFrame(const std::shared_ptr<RoutineState>&);
    friend void detail::suspendUntil(const std::shared_ptr<RoutineState>&, std::function<bool()>);

    void invoke(Component& c, Component::Method m, double first, double period);
    void cancel(Component& c, Component::Method m);  // m null: all of the component's
    static bool pending(const Component& c, Component::Method m);

    RoutineHandle start(Component& host, Routine routine);
    void stopAll(Component& host);
    void waitFor(const std::shared_ptr<RoutineState>& s, double seconds, bool realtime);
    void waitNextFrame(const std::shared_ptr<RoutineState>& s);
    void waitUntil(const std::shared_ptr<RoutineState>& s, std::function<bool()> predicate);

    // Frame phases.
    void runInvocations();
    void runRoutines();
    void clear();

    struct InvokeEntry {
        double due;
        std::uint64_t seq;
        std::shared_ptr<Invocation> inv;
        bool operator>(const InvokeEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct WaitEntry {
        double due;
        std::uint64_t seq;
        std::shared_ptr<RoutineState> state;
        std::uint32_t waitId;
        int frame;
        bool operator>(const WaitEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct UntilEntry {
        std::shared_ptr<RoutineState> state;
        std::uint32_t waitId;
        std::function<bool()> predicate;
    };
    template <class E>
    using MinHeap = std::priority_queue<E, std::vector<E>, std::greater<E>>;

    void kill(const std::shared_ptr<RoutineState>& s);
    void resume(const std::shared_ptr<RoutineState>& s);
    void finish(const std::shared_ptr<RoutineState>& s);
    void runWaits(MinHeap<WaitEntry>& heap, double now);

    MinHeap<InvokeEntry> invocations_;
    MinHeap<WaitEntry> waits_;
    MinHeap<WaitEntry> realtimeWaits_;
    std::vector<WaitEntry> nextFrame_;
    std::vector<UntilEntry> until_;
    std::uint64_t seq_ = 0;
};

}  // namespace zd
