#pragma once

// The time the stream player's reconnect waits are measured in. The real one is the steady
// clock; tests drive a fake one by hand.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace quarvel {

class ReconnectClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~ReconnectClock() = default;
    virtual TimePoint Now() const = 0;
    // Waits on `wake` (with `lock` held) until Now() reaches `deadline` or `done()` is true. The
    // caller notifies `wake` after it changes what `done` reads.
    virtual void WaitUntil(std::condition_variable &wake, std::unique_lock<std::mutex> &lock,
                           TimePoint deadline, const std::function<bool()> &done) = 0;
};

class SteadyReconnectClock final : public ReconnectClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    void WaitUntil(std::condition_variable &wake, std::unique_lock<std::mutex> &lock, TimePoint deadline,
                   const std::function<bool()> &done) override {
        wake.wait_until(lock, deadline, done);
    }
};

} // namespace quarvel
