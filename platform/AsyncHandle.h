// The handle of an asynchronous request (a text lookup, an asset load): done or not, its outcome, and
// completion callbacks that run on the main thread. Copies share one request.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/MainThread.h"

namespace zd {

enum class AsyncStatus { None, Succeeded, Failed };

template <class T>
class AsyncHandle {
public:
    using Callback = std::function<void(const AsyncHandle&)>;

    explicit AsyncHandle(std::string what = "request") : s_(std::make_shared<State>()) { s_->what = std::move(what); }

    bool isDone() const { return s_->status != AsyncStatus::None; }
    AsyncStatus status() const { return s_->status; }
    bool succeeded() const { return s_->status == AsyncStatus::Succeeded; }
    const T& result() const { return s_->result; }
    const std::string& error() const { return s_->error; }
    const std::string& what() const { return s_->what; }

    // Runs when the request completes, or at once when it already has.
    const AsyncHandle& onCompleted(Callback cb) const {
        if (isDone())
            call(cb);
        else
            s_->callbacks.push_back(std::move(cb));
        return *this;
    }

    // Copies of one request compare equal.
    friend bool operator==(const AsyncHandle& a, const AsyncHandle& b) { return a.s_ == b.s_; }

    // For the service that serves the request.
    void succeed(T result) const { finish(AsyncStatus::Succeeded, std::move(result), {}); }
    void fail(std::string error, T result = T{}) const { finish(AsyncStatus::Failed, std::move(result), std::move(error)); }

private:
    struct State {
        AsyncStatus status = AsyncStatus::None;
        T result{};
        std::string error, what;
        std::vector<Callback> callbacks;
    };
    void finish(AsyncStatus status, T result, std::string error) const {
        if (isDone()) throw std::logic_error(s_->what + " completed twice");
        s_->status = status;
        s_->result = std::move(result);
        s_->error = std::move(error);
        for (auto& cb : std::exchange(s_->callbacks, {})) call(cb);
    }
    void call(const Callback& cb) const {
        runGuarded("completion of " + s_->what, [&] { cb(*this); });
    }
    std::shared_ptr<State> s_;
};

}  // namespace zd
