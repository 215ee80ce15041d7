#pragma once

// When the first sound of a stream may start so that, once started, it does not run dry while
// the stream keeps coming at its rate.
//
// A live stream without a burst on connect arrives no faster than it plays, often in pieces of
// a few hundred milliseconds (an Icecast block, an ASF packet). Starting at a fixed amount queued
// plays the first piece and then runs dry until the next one comes. What decides it is the
// arrival, not the amount: each piece that arrives at time t after audio A had arrived says that
// sound started before t - A would have run dry before it came. So sound starts a margin after
// the latest such moment seen, which covers the arrival's jitter; a stream that arrives well
// ahead of its playing time (a burst, a file) starts as soon as it is that far ahead; and no
// stream waits longer than kMaxHold after its first piece.
//
// Plain logic with times passed in, so that it is tested without a sound server or a clock.
// Not thread-safe: the owner guards it (PulseAudioOutput: its loop lock).

#include <chrono>
#include <cstddef>

namespace quarvel {

class SoundStartRule {
public:
    using Clock = std::chrono::steady_clock;

    // Covers how much later than its rate a piece may arrive: a busy machine's scheduling and
    // a server's uneven sends.
    static constexpr std::chrono::milliseconds kMargin{120};
    // Audio this far ahead of the time since the first piece starts at once: a burst, not one
    // large piece of a stream that arrives at its rate.
    static constexpr std::chrono::milliseconds kAhead{1500};
    // However the stream arrives, sound starts at most this long after its first piece.
    static constexpr std::chrono::milliseconds kMaxHold{1500};

    // Forgets what arrived: the next piece is a first one. bytesPerSecond > 0.
    void Restart(std::size_t bytesPerSecond);
    // A piece of `bytes` of PCM arrived at `at` (times in order).
    void OnArrival(Clock::time_point at, std::size_t bytes);
    // From when the sound may start; Clock::time_point::max() before the first piece.
    Clock::time_point StartAt() const { return m_startAt; }
    bool MayStart(Clock::time_point now) const { return now >= m_startAt; }

private:
    Clock::duration Playing(std::size_t bytes) const;

    std::size_t m_bytesPerSecond = 1;
    std::size_t m_arrivedBytes = 0;
    Clock::time_point m_first{};
    Clock::time_point m_latestDry{}; // the latest start that would have run dry so far
    Clock::time_point m_startAt = Clock::time_point::max();
};

} // namespace quarvel
