/*
 * Counters for refused packets and bad reads, and pure rules for the device format.
 */
#include "player/stream/DecodeResync.h"

#include <algorithm>

namespace quarvel {

bool DecodeResync::OnPacketRefused() {
    if (++m_refusals < kRefusalsBeforeFlush) {
        return false;
    }
    m_refusals = 0;
    return true;
}

PcmFormat DecodeResync::OutputFormatFor(int sampleRate, int /*channels*/) {
    return PcmFormat{std::max(sampleRate, kFullBandRate), 2};
}

bool DecodeResync::DeviceCarries(const PcmFormat &device, const PcmFormat &incoming) {
    if (device.sampleRate <= 0 || device.channels <= 0 || incoming.sampleRate <= 0) {
        return false;
    }
    // Example: a 44100 Hz stereo device carries a 48000 Hz mono stream, since 44100 holds the full
    // band, but a 22050 Hz device does not.
    return device.channels >= incoming.channels &&
           (device.sampleRate >= incoming.sampleRate || device.sampleRate >= kFullBandRate);
}

} // namespace quarvel
