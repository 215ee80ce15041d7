#pragma once

// The recent sound as the listener hears it: the output copies every piece it hands the sound
// server in here, stamped with the moment the server says that piece will be heard (its latency
// at the time of the write), and the sound view reads back the samples heard at a given moment.
// Feeding the view from the decoder or from a monitor would run ahead of or behind the ear by the
// server's whole buffer.
//
// Threads: Write and Clear on the output's thread, Read on any other; a mutex guards the ring and
// is held only to copy (a few kilobytes at most).

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace quarvel {

class SoundTap {
public:
    // About 1.4 s of mono at 48 kHz: the server's buffer and the longest read fit with room.
    static constexpr std::size_t kRingSamples = std::size_t{1} << 16;
    static constexpr std::size_t kStampCount = 256;

    SoundTap();

    // A new stream: forgets what was written.
    void Restart(int sampleRate, int channels);
    // Forgets what was written (the server dropped it).
    void Clear();
    // interleaved: signed 16-bit frames, as written to the server. heardAtNs: the steady clock's
    // time, in nanoseconds, at which the first frame reaches the listener.
    void Write(std::span<const std::int16_t> interleaved, std::int64_t heardAtNs);
    // Fills out with the mono samples that end with the one heard at atNs (-1..1). Returns the
    // sample rate, or 0 when nothing is heard then: nothing written, or the moment lies before the
    // first or after the last written sample.
    int Read(std::int64_t atNs, std::span<float> out) const;

private:
    struct Stamp {
        std::uint64_t firstSample = 0; // running count of mono samples
        std::int64_t heardAtNs = 0;
    };

    mutable std::mutex m_lock;
    std::vector<float> m_ring;               // m_lock
    std::array<Stamp, kStampCount> m_stamps; // m_lock; a ring too
    std::size_t m_stampCount = 0;            // m_lock; valid stamps, the newest at m_stampNext - 1
    std::size_t m_stampNext = 0;             // m_lock
    std::uint64_t m_written = 0;             // m_lock; mono samples ever written
    int m_sampleRate = 0;                    // m_lock
    int m_channels = 0;                      // m_lock
};

} // namespace quarvel
