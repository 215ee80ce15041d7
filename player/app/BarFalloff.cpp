/*
 * Steps each band once per frame. A bar follows louder input at once and otherwise sinks by
 * kFallPerFrame, while its peak holds for kPeakHoldFrames and then sinks, never below the bar.
 */
#include "player/app/BarFalloff.h"

#include <algorithm>

namespace quarvel {

void BarFalloff::Step(std::span<const float, kBandCount> levels) {
    for (std::size_t band = 0; band < kBandCount; ++band) {
        const float level = std::clamp(levels[band], 0.0F, 1.0F);
        // A bar at 0.5 with input 0.2 becomes 0.45; an input of 0.7 lifts it to 0.7.
        m_bars[band] = std::max(level, m_bars[band] - kFallPerFrame);
        // Reaching the peak again, even at an equal level, restarts its hold.
        if (m_bars[band] >= m_peaks[band]) {
            m_peaks[band] = m_bars[band];
            m_hold[band] = kPeakHoldFrames;
        } else if (m_hold[band] > 0) {
            --m_hold[band];
        } else {
            m_peaks[band] = std::max(m_bars[band], m_peaks[band] - kPeakFallPerFrame);
        }
    }
}

void BarFalloff::Clear() {
    m_bars.fill(0.0F);
    m_peaks.fill(0.0F);
    m_hold.fill(0);
}

bool BarFalloff::IsEmpty() const {
    const auto zero = [](float value) { return value <= 0.0F; };
    return std::all_of(m_bars.begin(), m_bars.end(), zero) &&
           std::all_of(m_peaks.begin(), m_peaks.end(), zero);
}

} // namespace quarvel
