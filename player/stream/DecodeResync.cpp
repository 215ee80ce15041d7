#include "player/stream/DecodeResync.h"

namespace quarvel {

bool DecodeResync::OnPacketRefused() {
    if (++m_refusals < kRefusalsBeforeFlush) {
        return false;
    }
    m_refusals = 0;
    return true;
}

PcmFormat DecodeResync::OutputFormatFor(int sampleRate, int channels) {
    return PcmFormat{sampleRate, channels == 1 ? 1 : 2};
}

} // namespace quarvel
