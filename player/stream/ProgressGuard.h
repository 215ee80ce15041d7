#pragma once

// Whether the reading of a stream still gets anywhere. FFmpeg calls the reader's interrupt
// callback in every wait and in every pass of its read loops, so the callback asks this guard.
// Three ways of getting nowhere end a read with a failure of their own:
// - spinning: a loop that gets 0 bytes for ever (a body that is not in its Content-Encoding)
//   calls the callback without end and keeps a core busy; no wait calls it this often;
// - quiet: nothing at all came for the read timeout, where FFmpeg's own timeout would give a
//   generic code (or none, when a loop swallows it);
// - no sound: bytes keep coming, but the demuxer or decoder makes no sound of them.
//
// Plain logic with times passed in; reader thread only.

#include <chrono>
#include <cstdint>

namespace quarvel {

class ProgressGuard {
public:
    using Clock = std::chrono::steady_clock;

    enum class Verdict { Going, Spinning, Quiet, NoSound };

    // Checks in a row without progress that only a loop makes: a wait checks ten times a second.
    static constexpr int kSpinChecks = 100'000;
    // The read timeout the reader gives FFmpeg.
    static constexpr std::chrono::seconds kQuietLimit{10};
    // A source that gives no sound in this many bytes is not an audio stream (or its decoder
    // stopped).
    static constexpr std::int64_t kMaxBytesWithoutSound = std::int64_t{512} * 1024;

    // An open or a playback begins at `now`: nothing is owed yet.
    void Restart(Clock::time_point now);
    // The source gave `bytes`.
    void OnBytes(Clock::time_point now, std::int64_t bytes);
    // The demuxer gave a packet (a source whose bytes are not counted, such as HLS, shows progress
    // this way).
    void OnPacket(Clock::time_point now);
    // Sound was decoded.
    void OnSound(Clock::time_point now);
    // From the interrupt callback. watchQuiet: whether a silent source counts (not while a
    // playing stream's stall watch decides).
    Verdict Check(Clock::time_point now, bool watchQuiet);

private:
    void Progress(Clock::time_point now);

    Clock::time_point m_lastProgress{};
    int m_checksWithoutProgress = 0;
    std::int64_t m_bytesWithoutSound = 0;
};

} // namespace quarvel
