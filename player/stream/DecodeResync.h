#pragma once

// How the reader gets back on its feet when a live stream is damaged: joined mid-frame, hit by a
// burst of garbage, or switched to another sample rate or channel count. Decisions only; the
// reader carries them out.

#include "player/stream/AudioOutput.h"

namespace quarvel {

class DecodeResync {
public:
    // Packets in a row the decoder refused before its state is thrown away.
    static constexpr int kRefusalsBeforeFlush = 8;
    // Unreadable packets in a row a live stream is allowed before it counts as broken.
    static constexpr int kBadReadsAllowed = 64;

    // A packet went to the decoder; true when the decoder should be flushed now.
    bool OnPacketRefused();
    // The decoder gave a frame: it is in step again.
    void OnFrame() { m_refusals = 0; }

    // The demuxer could not read a packet; true when reading should go on.
    bool OnBadRead() { return ++m_badReads <= kBadReadsAllowed; }
    void OnGoodRead() { m_badReads = 0; }

    // The device format for decoded audio: stereo, at the stream's rate or, below the full band,
    // at the full band's. A device like that carries any later change of rate or channels (an
    // advert in another format, a station that turns mono at night) without being opened anew.
    static PcmFormat OutputFormatFor(int sampleRate, int channels);
    // Whether sound in `incoming` may be converted into an open device in `device` for the rest of
    // the connection rather than the device being opened anew: true when nothing a listener hears
    // is lost (as many channels or more; a rate as high, or one that holds the whole audible band).
    static bool DeviceCarries(const PcmFormat &device, const PcmFormat &incoming);
    // The lowest device rate that holds every frequency a listener hears (up to 20 kHz).
    static constexpr int kFullBandRate = 44100;

private:
    int m_refusals = 0;
    int m_badReads = 0;
};

} // namespace quarvel
