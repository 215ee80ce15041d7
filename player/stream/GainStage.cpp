/*
 * Scales interleaved 16-bit samples in place by a level that moves toward an atomic target, which
 * any thread may set; only the writing thread reads and changes the current level.
 */
#include "GainStage.h"

#include <algorithm>
#include <cmath>

namespace quarvel {

void GainStage::SetTarget(double gain) {
    // NaN becomes full level first, because std::clamp would let NaN through; 1.5 becomes 1 and
    // -0.2 becomes 0.
    m_target.store(std::clamp(std::isnan(gain) ? 1.0 : gain, 0.0, 1.0));
}

void GainStage::Apply(std::int16_t *samples, std::size_t count, int channels, int sampleRate) {
    const double target = m_target.load();
    if (m_current == target && target == 1.0) {
        return; // the usual case: nothing to do
    }
    if (channels <= 0 || sampleRate <= 0) {
        return;
    }
    const auto channelCount = static_cast<std::size_t>(channels);
    // The step is applied once per frame: at 48000 Hz with a 50 ms glide it is 1/2400, so a full
    // jump from 0 to 1 takes 2400 frames.
    const double step =
        1.0 / (static_cast<double>(sampleRate) * std::chrono::duration<double>(kGlide).count());
    for (std::size_t frame = 0; frame + channelCount <= count; frame += channelCount) {
        if (m_current < target) {
            m_current = std::min(target, m_current + step);
        } else if (m_current > target) {
            m_current = std::max(target, m_current - step);
        }
        for (std::size_t channel = 0; channel < channelCount; ++channel) {
            std::int16_t &sample = samples[frame + channel];
            sample = static_cast<std::int16_t>(std::lround(static_cast<double>(sample) * m_current));
        }
    }
}

} // namespace quarvel
