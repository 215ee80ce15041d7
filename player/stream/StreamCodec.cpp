/*
 * Owns a private copy of FFmpeg codec parameters together with the packets' time base. The copy
 * can be made only through Copy, which rejects a failed copy or a time base that is not positive.
 * The class answers a packet's length in seconds and whether two streams match well enough to
 * share one file.
 */
#include "player/stream/StreamCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstring>

namespace quarvel {

StreamCodec::StreamCodec(AVCodecParameters *parameters, int timeBaseNum, int timeBaseDen)
    : m_parameters(parameters)
    , m_timeBaseNum(timeBaseNum)
    , m_timeBaseDen(timeBaseDen) {}

StreamCodec::~StreamCodec() {
    avcodec_parameters_free(&m_parameters);
}

std::shared_ptr<const StreamCodec> StreamCodec::Copy(const AVCodecParameters &parameters, int timeBaseNum,
                                                     int timeBaseDen) {
    // Every failure path frees the copy before returning null, including a time base rejected
    // after a successful copy.
    AVCodecParameters *copy = avcodec_parameters_alloc();
    if (copy == nullptr || avcodec_parameters_copy(copy, &parameters) < 0 || timeBaseNum <= 0 ||
        timeBaseDen <= 0) {
        avcodec_parameters_free(&copy);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it and the object is made with a
    // plain new.
    return std::shared_ptr<const StreamCodec>(new StreamCodec(copy, timeBaseNum, timeBaseDen));
}

double StreamCodec::Seconds(std::int64_t duration) const {
    if (duration > 0) {
        // Example: a duration of 1152 in a time base of 1/44100 is about 0.026 s.
        return static_cast<double>(duration) * m_timeBaseNum / m_timeBaseDen;
    }
    if (m_parameters->frame_size > 0 && m_parameters->sample_rate > 0) {
        // The fallback is one codec frame: 1024 samples at 48000 Hz is about 0.021 s.
        return static_cast<double>(m_parameters->frame_size) / m_parameters->sample_rate;
    }
    return 0;
}

bool StreamCodec::SameAs(const StreamCodec &other) const {
    const AVCodecParameters &a = *m_parameters;
    const AVCodecParameters &b = *other.m_parameters;
    // Extradata must match byte for byte; when both sizes are zero they match without either
    // pointer being read.
    const bool sameExtra =
        a.extradata_size == b.extradata_size &&
        (a.extradata_size == 0 ||
         std::memcmp(a.extradata, b.extradata, static_cast<std::size_t>(a.extradata_size)) == 0);
    // Compares the codec, sample rate, channel layout, extradata and time base; any difference
    // means the packets cannot go on in the same file.
    return a.codec_id == b.codec_id && a.sample_rate == b.sample_rate &&
           av_channel_layout_compare(&a.ch_layout, &b.ch_layout) == 0 && sameExtra &&
           m_timeBaseNum == other.m_timeBaseNum && m_timeBaseDen == other.m_timeBaseDen;
}

} // namespace quarvel
