#pragma once

// When a live stream that dropped is opened again, and when the player gives up. Pure decisions
// over the times it is told; the caller owns the clock and the waiting.
//
// Attempts follow 0, 1, 2, 4, 8 and 16 s, then every 30 s with up to 20 % jitter either way: the
// back-off is for a server that gives nothing. A connection that brought sound starts the
// schedule afresh, so a station that keeps dropping is back at once each time (every connection
// has to bring decoded sound before it counts, so this never turns into a tight loop). Answers
// that will not change by waiting (HTTP 401, 403, 404, 410) end the retries after three of them.

#include "player/stream/StreamCodes.h"

#include <chrono>
#include <functional>
#include <optional>

namespace quarvel {

class ReconnectPolicy {
public:
    using Duration = std::chrono::milliseconds;
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr Duration kSteadyDelay{30'000};
    static constexpr double kJitter = 0.2;
    static constexpr int kPermanentLimit = 3;

    // unitRandom returns a value in [0, 1); empty = a random engine of its own.
    explicit ReconnectPolicy(std::function<double()> unitRandom = {});

    // A new station: everything is forgotten.
    void Reset();
    // The connection brought sound (the first time after an open or an attempt).
    void OnPlaying(TimePoint now);
    // The stream dropped, or an attempt failed, with `cause`. The wait before the next attempt,
    // or nullopt when the player should give up.
    std::optional<Duration> NextAttempt(TimePoint now, HResult cause);

    int Attempts() const { return m_attempts; }
    static bool IsPermanent(HResult cause);

private:
    std::function<double()> m_unitRandom;
    int m_attempts = 0;
    int m_permanent = 0;
    std::optional<TimePoint> m_playingSince;
};

} // namespace quarvel
