// Timed sequences as C++20 coroutines: `co_await wait(0.2f)` resumes after 0.2 s of game time.
// A sequence belongs to the component that started it and ends (its frame destroyed) when that host is
// destroyed or deactivated.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <utility>

namespace zd {

class Component;

// What the scheduler knows of one running sequence (shared by the routines it awaits inside).
struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;   // the innermost routine, the one to resume
    Component* host = nullptr;
    std::string name;
    std::uint32_t waitId = 0;       // bumps on every suspension, so stale wake-ups are ignored
    bool alive = true;
    bool running = false;
    bool killRequested = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> continuation;
        std::exception_ptr fault;
        const char* function;

        explicit promise_type(std::source_location where = std::source_location::current())
            : function(where.function_name()) {}

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto& p = h.promise();
                    if (p.continuation) {
                        if (p.state) p.state->leaf = p.continuation;
                        return p.continuation;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

    // Awaiting a routine runs it inside the current sequence and resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& p = h_.promise();
        p.state = parent.promise().state;
        p.continuation = parent;
        if (p.state) p.state->leaf = h_;
        return h_;
    }
    void await_resume() {
        if (h_ && h_.promise().fault) std::rethrow_exception(h_.promise().fault);
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Where a started sequence may be stopped from: empty once the sequence ends, is stopped, or its host goes.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool running() const {
        auto s = state_.lock();
        return s && s->alive;
    }
    explicit operator bool() const { return running(); }
    // Ends the sequence where it waits (or, from inside it, at its next wait); nothing once it has ended.
    void stop();

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void suspendFor(const std::shared_ptr<RoutineState>& s, double seconds, bool realtime);
void suspendNextFrame(const std::shared_ptr<RoutineState>& s);
void suspendUntil(const std::shared_ptr<RoutineState>& s, std::function<bool()> predicate);
}  // namespace detail

struct WaitSeconds {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendFor(h.promise().state, seconds, realtime); }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendNextFrame(h.promise().state); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) { detail::suspendUntil(h.promise().state, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// g++ 12 destroys a temporary lambda with captures twice inside `co_await waitUntil([x] {...})`: name the
// awaiter first (`auto until = waitUntil(...); co_await until;`).

// Game-time wait; 0 or less than a frame resumes on the next frame.
inline WaitSeconds wait(double seconds) { return {seconds, false}; }
inline WaitSeconds waitRealtime(double seconds) { return {seconds, true}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitUntil waitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace zd
