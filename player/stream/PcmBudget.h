#pragma once

// Limits on decoded audio. A stream's frames say what rate and length they have, and a hostile or
// broken stream can claim anything: a tiny rate resampled to the output's rate turns one frame
// into hundreds of megabytes. Every size here is computed in 64 bits.

#include "player/stream/AudioOutput.h"

#include <cstdint>

namespace quarvel::pcm {

constexpr int kMinSampleRate = 4000;
constexpr int kMaxSampleRate = 384000;
constexpr int kMaxChannels = 32;
// FLAC's largest block is 65535 samples; nothing we play uses longer frames.
constexpr int kMaxFrameSamples = 1 << 17;
// One converted frame may last at most this long at the output.
constexpr int kMaxFrameSeconds = 10;
// What the player may hold for the device beyond what the sound server buffers.
constexpr int kMaxQueuedSeconds = 4;

// Whether a decoded frame with these properties is believable.
bool PlausibleFrame(int sampleRate, int channels, std::int64_t samples);
// Bytes of 16-bit PCM at `out` that `samples` input samples at `inRate` become (rounded up),
// saturating at the largest int64. Zero for a format without a rate or channels.
std::int64_t ConvertedBytes(int samples, int inRate, const PcmFormat &out);
// The largest converted frame accepted for `out`.
std::int64_t MaxFrameBytes(const PcmFormat &out);
// How many bytes of `out` may wait for the device at once.
std::int64_t QueueCapBytes(const PcmFormat &out);

} // namespace quarvel::pcm
