#pragma once

// How much sound to gather, once a stream ran dry, before it plays again. A stream that hiccuped
// but arrives at its rate resumes after a short margin; one that arrives below its rate would play
// that margin and run dry again at once, over and over. So the level follows the rate seen since
// it ran dry: the stretch of sound that follows should last about kStretch, and with arrival at a
// share r of the playing rate a queue of kStretch * (1 - r) lasts that long. The level stays
// between kMinLevel and kMaxLevel (what the player queues for the device), and no refill waits
// longer than kMaxWait. The first start of a stream is SoundStartRule's, not this.
//
// Plain logic with times passed in; not thread-safe (PulseAudioOutput: its loop lock).

#include <chrono>
#include <cstddef>

namespace quarvel {

class RefillRule {
public:
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::milliseconds;

    static constexpr Ms kStretch{4000};
    static constexpr Ms kMinLevel{1000};
    static constexpr Ms kMaxLevel{3000};
    // Before this much time has passed, the rate is judged as if it had: a first piece is not a
    // rate.
    static constexpr Ms kMinJudged{500};
    static constexpr Ms kMaxWait{20000};

    // The stream ran dry at `now`. bytesPerSecond > 0.
    void Restart(Clock::time_point now, std::size_t bytesPerSecond);
    void OnArrival(std::size_t bytes) { m_arrivedBytes += bytes; }
    // The level to reach, for the rate seen by `now`.
    Ms Level(Clock::time_point now) const;
    bool MayResume(Clock::time_point now, std::size_t queuedBytes) const;
    // When a refill that has not reached its level resumes anyway.
    Clock::time_point GiveUpAt() const { return m_start + kMaxWait; }

private:
    std::size_t m_bytesPerSecond = 1;
    std::size_t m_arrivedBytes = 0;
    Clock::time_point m_start{};
};

} // namespace quarvel
