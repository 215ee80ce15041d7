#include "player/stream/SoundStartRule.h"

#include <algorithm>

namespace quarvel {

void SoundStartRule::Restart(std::size_t bytesPerSecond) {
    m_bytesPerSecond = std::max<std::size_t>(bytesPerSecond, 1);
    m_arrivedBytes = 0;
    m_startAt = Clock::time_point::max();
}

SoundStartRule::Clock::duration SoundStartRule::Playing(std::size_t bytes) const {
    // Whole seconds and the rest apart: no overflow however long the stream.
    const std::size_t microseconds =
        bytes / m_bytesPerSecond * 1'000'000 + bytes % m_bytesPerSecond * 1'000'000 / m_bytesPerSecond;
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::microseconds(static_cast<std::chrono::microseconds::rep>(microseconds)));
}

void SoundStartRule::OnArrival(Clock::time_point at, std::size_t bytes) {
    if (m_arrivedBytes == 0) {
        m_first = at;
        m_latestDry = at;
    }
    // Sound started before this moment would have played all that came before this piece.
    m_latestDry = std::max(m_latestDry, at - Playing(m_arrivedBytes));
    m_arrivedBytes += bytes;
    Clock::time_point startAt = std::min(m_latestDry + kMargin, m_first + kMaxHold);
    if (Playing(m_arrivedBytes) - (at - m_first) >= kAhead) {
        startAt = std::min(startAt, at);
    }
    // A piece later than expected moves a start still to come; one already due stays due.
    if (m_startAt > at) {
        m_startAt = startAt;
    }
}

} // namespace quarvel
