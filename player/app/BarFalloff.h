#pragma once

// How the analyser's bars move from frame to frame: a bar jumps up to a louder level at once but
// falls by a fixed step per frame, so that it does not flicker; each band's peak mark holds for a
// while at the highest level, then falls slowly.

#include <array>
#include <cstddef>
#include <span>

namespace quarvel {

class BarFalloff {
public:
    static constexpr std::size_t kBandCount = 19;
    static constexpr float kFallPerFrame = 0.05F;     // a full bar empties in 20 frames (0.8 s)
    static constexpr int kPeakHoldFrames = 15;        // 0.6 s at 25 frames a second
    static constexpr float kPeakFallPerFrame = 0.02F; // then down in 2 s from the top

    // levels: this frame's measured levels (0..1).
    void Step(std::span<const float, kBandCount> levels);
    void Clear();
    // Every bar and peak at zero: nothing left to draw.
    bool IsEmpty() const;

    const std::array<float, kBandCount> &Bars() const { return m_bars; }
    const std::array<float, kBandCount> &Peaks() const { return m_peaks; }

private:
    std::array<float, kBandCount> m_bars{};
    std::array<float, kBandCount> m_peaks{};
    std::array<int, kBandCount> m_hold{}; // frames the peak still holds
};

} // namespace quarvel
