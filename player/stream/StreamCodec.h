#pragma once

// What a demuxed audio stream's packets are (FFmpeg's codec parameters and the time base of their
// times), kept whole so that a recording can put the packets into a file of its own unchanged.
// Immutable once made; shared between the reader's and the recorder's side.

#include <cstdint>
#include <limits>
#include <memory>

struct AVCodecParameters;

namespace quarvel {

class StreamCodec {
public:
    // A packet time the demuxer did not give.
    static constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();

    // A copy of `parameters`; null when FFmpeg cannot copy them.
    static std::shared_ptr<const StreamCodec> Copy(const AVCodecParameters &parameters, int timeBaseNum,
                                                   int timeBaseDen);
    ~StreamCodec();
    StreamCodec(const StreamCodec &) = delete;
    StreamCodec &operator=(const StreamCodec &) = delete;

    const AVCodecParameters &Parameters() const { return *m_parameters; }
    int TimeBaseNum() const { return m_timeBaseNum; }
    int TimeBaseDen() const { return m_timeBaseDen; }

    // A packet's length in seconds: its duration, else the codec's frame size; 0 when neither.
    double Seconds(std::int64_t duration) const;
    // The same codec with the same set-up: packets of one go on in the other's file.
    bool SameAs(const StreamCodec &other) const;

private:
    StreamCodec(AVCodecParameters *parameters, int timeBaseNum, int timeBaseDen);

    AVCodecParameters *m_parameters; // owned
    int m_timeBaseNum;
    int m_timeBaseDen;
};

} // namespace quarvel
