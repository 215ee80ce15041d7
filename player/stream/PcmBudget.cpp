#include "player/stream/PcmBudget.h"

#include <algorithm>
#include <limits>

namespace quarvel::pcm {

namespace {

std::int64_t BytesPerSecond(const PcmFormat &out) {
    if (out.sampleRate <= 0 || out.channels <= 0) {
        return 0;
    }
    return std::int64_t{out.sampleRate} * out.channels * 2;
}

} // namespace

bool PlausibleFrame(int sampleRate, int channels, std::int64_t samples) {
    return sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate && channels >= 1 &&
           channels <= kMaxChannels && samples >= 1 && samples <= kMaxFrameSamples;
}

std::int64_t ConvertedBytes(int samples, int inRate, const PcmFormat &out) {
    if (samples <= 0 || inRate <= 0 || out.sampleRate <= 0 || out.channels <= 0) {
        return 0;
    }
    // Two int factors stay below 2^62; the last step saturates rather than wrap.
    const std::int64_t outSamples = (std::int64_t{samples} * out.sampleRate + inRate - 1) / inRate;
    const std::int64_t frameBytes = std::int64_t{out.channels} * 2;
    if (outSamples > std::numeric_limits<std::int64_t>::max() / frameBytes) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return outSamples * frameBytes;
}

std::int64_t MaxFrameBytes(const PcmFormat &out) {
    return BytesPerSecond(out) * kMaxFrameSeconds;
}

std::int64_t QueueCapBytes(const PcmFormat &out) {
    // Never below a second of CD-quality stereo, so a strange format still plays smoothly.
    return std::max<std::int64_t>(BytesPerSecond(out) * kMaxQueuedSeconds, 176400);
}

} // namespace quarvel::pcm
