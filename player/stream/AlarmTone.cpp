#include "AlarmTone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quarvel {

namespace {
constexpr int kBeepMs = 100;
constexpr int kBeepPeriodMs = 150;
constexpr int kBeeps = 4;
constexpr int kEdgeMs = 5;      // the rise and fall of each beep: no click
constexpr double kPeak = 0.5;   // of full scale, the overtones included
constexpr double kSecond = 0.3; // the 1760 Hz overtone's share
constexpr double kThird = 0.15; // the 2640 Hz overtone's share

// The beep's envelope (0..1) at a time in the pattern.
double Envelope(double ms) {
    if (ms >= kBeepPeriodMs * kBeeps) {
        return 0.0;
    }
    const double inBeep = std::fmod(ms, static_cast<double>(kBeepPeriodMs));
    if (inBeep >= kBeepMs) {
        return 0.0;
    }
    return std::min({1.0, inBeep / kEdgeMs, (kBeepMs - inBeep) / kEdgeMs});
}
} // namespace

QByteArray AlarmTone::Render(std::int64_t first, int frames) {
    QByteArray pcm(static_cast<qsizetype>(std::max(frames, 0)) * kChannels * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<std::int16_t *>(pcm.data());
    const std::int64_t patternFrames = static_cast<std::int64_t>(kSampleRate) * kPatternMs / 1000;
    const double scale = kPeak * 32767.0 / (1.0 + kSecond + kThird);
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(frames, 0)); ++i) {
        const std::int64_t frame = first + static_cast<std::int64_t>(i);
        const double ms = static_cast<double>(frame % patternFrames) * 1000.0 / kSampleRate;
        const double phase = 2.0 * std::numbers::pi * kFrequency * static_cast<double>(frame) / kSampleRate;
        const double wave =
            std::sin(phase) + kSecond * std::sin(2.0 * phase) + kThird * std::sin(3.0 * phase);
        const auto sample = static_cast<std::int16_t>(std::lround(scale * Envelope(ms) * wave));
        out[2 * i] = sample;
        out[2 * i + 1] = sample;
    }
    return pcm;
}

} // namespace quarvel
