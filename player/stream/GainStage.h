#pragma once

// A level applied to the samples as they go to the sound server, apart from the volume: the
// sleep timer's fade to silence and the alarm's rise from it. It acts on what is written next,
// not on what the player still holds queued, so a change is heard within the server's short
// buffer. The level glides to a new target over at most kGlide, which keeps a jump free of clicks.
//
// Threads: SetTarget from any thread; Apply on the one thread that writes the samples.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace quarvel {

class GainStage {
public:
    // A jump from silence to full level (or back) takes this long.
    static constexpr std::chrono::milliseconds kGlide{50};

    // 0 (silent) .. 1 (as the stream is); values outside are brought into it.
    void SetTarget(double gain);
    double Target() const { return m_target.load(); }

    // Scales interleaved 16-bit samples in place. count: samples (frames times channels).
    void Apply(std::int16_t *samples, std::size_t count, int channels, int sampleRate);
    // The level the last sample written had (the writing thread; tests).
    double Current() const { return m_current; }

private:
    std::atomic<double> m_target{1.0};
    double m_current = 1.0; // the writing thread's
};

} // namespace quarvel
