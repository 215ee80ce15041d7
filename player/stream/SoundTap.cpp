/*
 * Keeps two rings under one lock: one of mono samples averaged from each written frame, one of
 * stamps that tie the running sample count at each write to the moment that piece is heard. Read
 * takes the newest stamp not after the moment asked for, moves forward by the elapsed time at the
 * sample rate, and copies the window that ends at that sample.
 */
#include "player/stream/SoundTap.h"

#include <algorithm>

namespace quarvel {

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr float kFullScale = 32768.0F;

} // namespace

SoundTap::SoundTap()
    : m_ring(kRingSamples, 0.0F) {}

void SoundTap::Restart(int sampleRate, int channels) {
    std::lock_guard lock(m_lock);
    // A negative rate or channel count becomes 0, and Write then takes nothing until a later
    // Restart.
    m_sampleRate = std::max(sampleRate, 0);
    m_channels = std::max(channels, 0);
    // Zeroing the count and m_written is enough: older ring contents lie below what Read can
    // reach, because it only asks for samples below m_written.
    m_stampCount = 0;
    m_written = 0;
}

void SoundTap::Clear() {
    std::lock_guard lock(m_lock);
    m_stampCount = 0;
    m_written = 0;
}

void SoundTap::Write(std::span<const std::int16_t> interleaved, std::int64_t heardAtNs) {
    std::lock_guard lock(m_lock);
    if (m_channels <= 0 || m_sampleRate <= 0) {
        return;
    }
    const auto channels = static_cast<std::size_t>(m_channels);
    // A trailing partial frame is ignored.
    const std::size_t frames = interleaved.size() / channels;
    if (frames == 0) {
        return;
    }
    // The stamp holds the sample count before this piece, so its first frame is the one heard at
    // heardAtNs.
    m_stamps[m_stampNext] = Stamp{m_written, heardAtNs};
    m_stampNext = (m_stampNext + 1) % kStampCount;
    m_stampCount = std::min(m_stampCount + 1, kStampCount);
    // Averages the channels and scales to -1..1: a stereo frame of 16384 and 16384 sums to 32768,
    // times 1 / 65536, giving 0.5.
    const float scale = 1.0F / (kFullScale * static_cast<float>(channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int sum = 0;
        for (std::size_t channel = 0; channel < channels; ++channel) {
            sum += interleaved[frame * channels + channel];
        }
        m_ring[(m_written + frame) % kRingSamples] = static_cast<float>(sum) * scale;
    }
    m_written += frames;
}

int SoundTap::Read(std::int64_t atNs, std::span<float> out) const {
    std::lock_guard lock(m_lock);
    // Reads longer than half the ring return nothing, so the window always lies within what the
    // ring can still hold.
    if (m_stampCount == 0 || out.empty() || out.size() > kRingSamples / 2) {
        return 0;
    }
    // The newest stamp at or before the moment: its piece (or a later one) is what plays then.
    const Stamp *found = nullptr;
    for (std::size_t i = 1; i <= m_stampCount; ++i) {
        const Stamp &stamp = m_stamps[(m_stampNext + kStampCount - i) % kStampCount];
        if (stamp.heardAtNs <= atNs) {
            found = &stamp;
            break;
        }
    }
    if (found == nullptr) {
        return 0;
    }
    const auto rate = static_cast<std::uint64_t>(m_sampleRate);
    const auto elapsed = static_cast<std::uint64_t>(atNs - found->heardAtNs);
    // Example: at 48000 Hz, 10 ms after the stamp, the sample heard is 480 past that stamp's first
    // sample.
    const std::uint64_t heard = found->firstSample + elapsed * rate / kNsPerSecond;
    if (heard >= m_written) {
        return 0; // past the end: the server has played all it was given
    }
    const std::uint64_t oldest = m_written > kRingSamples ? m_written - kRingSamples : 0;
    const std::uint64_t end = heard + 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint64_t wanted = end - out.size() + i; // wraps below zero: before the oldest
        // A slot counts as held only when its index does not fall below zero and the ring has not
        // yet overwritten it; other slots are zero. Example: out of size 4 with heard at 1 gives
        // zeros at slots 0 and 1, then samples 0 and 1.
        const bool held = end >= out.size() - i && wanted >= oldest;
        out[i] = held ? m_ring[wanted % kRingSamples] : 0.0F;
    }
    return m_sampleRate;
}

} // namespace quarvel
