/*
 * Wraps an FFmpeg Matroska muxer whose output goes through a write callback into a byte buffer,
 * which each public call drains and returns. Open builds the context and writes the header at
 * once; for ADTS AAC without set-up data it instead waits until the aac_adtstoasc filter yields
 * its first packet. Add rebases each unit's time onto a gap-free file clock, then muxes the unit
 * directly or through the filter. Finish writes the trailer once; after it, or after a failed
 * deferred header, Add returns nothing.
 */
#include "player/stream/MatroskaRemux.h"

#include "player/stream/Id3Tag.h"

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstring>

namespace quarvel::recording {

namespace {

constexpr int kIoBufferBytes = 4096;
// Bigger clusters than this end early, so a cut file never loses much even at a high bitrate.
constexpr int kClusterBytes = 256 * 1024;
// A stream that skips forward by more than this has lost what lies between: the file closes up.
constexpr double kMaxGapSeconds = 1.0;

// This is null when FFmpeg has no Matroska muxer, and Open then refuses every codec.
const AVOutputFormat *MatroskaAudio() {
    return av_guess_format("matroska", nullptr, nullptr);
}

void SetTag(AVDictionary **tags, const char *key, const QString &value) {
    if (!value.isEmpty()) {
        av_dict_set(tags, key, value.toUtf8().constData(), 0);
    }
}

} // namespace

// Builds a throwaway remux with no tags and discards its head; whether Open succeeds is the
// answer.
bool MatroskaRemux::Holds(std::shared_ptr<const StreamCodec> codec) {
    QByteArray head;
    return Open(std::move(codec), QString(), QString(), &head) != nullptr;
}

MatroskaRemux::MatroskaRemux(std::shared_ptr<const StreamCodec> codec)
    : m_codec(std::move(codec)) {}

MatroskaRemux::~MatroskaRemux() {
    if (m_format != nullptr) {
        avformat_free_context(m_format);
    }
    if (m_io != nullptr) {
        // The I/O buffer is freed through the context, since FFmpeg may have replaced the one
        // allocated in Open; custom pb is not freed by avformat_free_context.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    av_packet_free(&m_packet);
    av_bsf_free(&m_filter);
}

std::unique_ptr<MatroskaRemux> MatroskaRemux::Open(std::shared_ptr<const StreamCodec> codec,
                                                   const QString &streamTitle, const QString &station,
                                                   QByteArray *head) {
    // Open needs an audio codec with a positive sample rate.
    if (codec == nullptr || codec->Parameters().codec_type != AVMEDIA_TYPE_AUDIO ||
        codec->Parameters().sample_rate <= 0 || MatroskaAudio() == nullptr) {
        return nullptr;
    }
    std::unique_ptr<MatroskaRemux> remux(new MatroskaRemux(codec));
    if (avformat_alloc_output_context2(&remux->m_format, MatroskaAudio(), nullptr, nullptr) < 0) {
        return nullptr;
    }
    auto *buffer = static_cast<std::uint8_t *>(av_malloc(kIoBufferBytes));
    remux->m_io = buffer != nullptr ? avio_alloc_context(buffer, kIoBufferBytes, 1, remux.get(), nullptr,
                                                         &MatroskaRemux::Write, nullptr)
                                    : nullptr;
    remux->m_packet = av_packet_alloc();
    if (remux->m_io == nullptr || remux->m_packet == nullptr) {
        av_free(buffer);
        return nullptr;
    }
    remux->m_io->seekable = 0; // nothing is ever rewritten: what is out is final
    remux->m_format->pb = remux->m_io;
    // With custom I/O, FFmpeg neither opens nor closes pb itself.
    remux->m_format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_FLUSH_PACKETS;
    AVStream *stream = avformat_new_stream(remux->m_format, nullptr);
    if (stream == nullptr || avcodec_parameters_copy(stream->codecpar, &codec->Parameters()) < 0) {
        return nullptr;
    }
    // The tag is zeroed so the muxer chooses its own instead of keeping the source container's.
    stream->codecpar->codec_tag = 0;
    // This time base is only a request: the header may replace it, which is why Mux rescales every
    // packet.
    stream->time_base = AVRational{codec->TimeBaseNum(), codec->TimeBaseDen()};
    const TrackNames names = SplitStreamTitle(streamTitle);
    SetTag(&remux->m_format->metadata, "title", names.title);
    SetTag(&remux->m_format->metadata, "artist", names.artist);
    SetTag(&remux->m_format->metadata, "album", station.trimmed());

    const AVCodecParameters &parameters = codec->Parameters();
    // ADTS AAC has no extradata, and Matroska needs it in the header, so the filter is set up and
    // header writing is deferred to Add.
    if (parameters.codec_id == AV_CODEC_ID_AAC && parameters.extradata_size == 0) {
        const AVBitStreamFilter *filter = av_bsf_get_by_name("aac_adtstoasc");
        if (filter == nullptr || av_bsf_alloc(filter, &remux->m_filter) < 0 ||
            avcodec_parameters_copy(remux->m_filter->par_in, &parameters) < 0) {
            return nullptr;
        }
        remux->m_filter->time_base_in = stream->time_base;
        if (av_bsf_init(remux->m_filter) < 0) {
            return nullptr;
        }
        // An empty head tells the caller that the file's first bytes arrive with a later Add.
        head->clear();
        return remux;
    }
    if (!remux->WriteHeader()) {
        return nullptr;
    }
    *head = remux->TakeOut();
    return remux;
}

bool MatroskaRemux::WriteHeader() {
    AVDictionary *options = nullptr;
    av_dict_set(&options, "live", "1", 0);
    // The live option keeps the muxer from seeking back. A cluster ends after 1000 ms or 256 KiB,
    // whichever comes first.
    av_dict_set_int(&options, "cluster_time_limit", kClusterMs, 0);
    av_dict_set_int(&options, "cluster_size_limit", kClusterBytes, 0);
    const int written = avformat_write_header(m_format, &options);
    av_dict_free(&options);
    m_headerWritten = written >= 0;
    // The flush pushes the header out of the I/O buffer into m_out, where TakeOut finds it.
    avio_flush(m_io);
    return m_headerWritten;
}

int MatroskaRemux::Write(void *opaque, std::uint8_t *buffer, int size) {
    // Every byte is accepted; m_out grows until TakeOut swaps it out.
    static_cast<MatroskaRemux *>(opaque)->m_out.append(reinterpret_cast<const char *>(buffer), size);
    return size;
}

QByteArray MatroskaRemux::TakeOut() {
    QByteArray out;
    out.swap(m_out);
    return out;
}

QByteArray MatroskaRemux::Add(const Unit &unit) {
    if (m_finished || unit.bytes.isEmpty()) {
        return {};
    }
    const AVRational timeBase{m_codec->TimeBaseNum(), m_codec->TimeBaseDen()};
    const std::int64_t maxGap =
        av_rescale_q(static_cast<std::int64_t>(kMaxGapSeconds * 1000), AVRational{1, 1000}, timeBase);
    std::int64_t duration = unit.duration;
    if (duration <= 0) {
        duration =
            av_rescale_q(static_cast<std::int64_t>(unit.seconds * 1e6), AVRational{1, 1000000}, timeBase);
    }
    // Decoding time is preferred; a unit with neither time goes right after the last one.
    const std::int64_t given = unit.dts != StreamCodec::kNoTime ? unit.dts : unit.pts;
    std::int64_t at = m_next;
    if (given != StreamCodec::kNoTime) {
        // The origin is reset when there is none yet, when time would go back, or when it jumps
        // past maxGap, so that this unit lands exactly at m_next. With m_next 1000, origin 0 and
        // given 100000 at 1/44100, the jump exceeds 45100, so origin becomes 99000 and at becomes
        // 1000.
        if (m_origin == StreamCodec::kNoTime || given - m_origin < m_next ||
            given - m_origin > m_next + maxGap) {
            m_origin = given - m_next;
        }
        at = given - m_origin;
    }
    // A negative duration counts as zero, so m_next never goes back.
    m_next = at + std::max<std::int64_t>(duration, 0);

    if (av_new_packet(m_packet, static_cast<int>(unit.bytes.size())) < 0) {
        return {};
    }
    std::memcpy(m_packet->data, unit.bytes.constData(), static_cast<std::size_t>(unit.bytes.size()));
    m_packet->pts = at;
    m_packet->dts = at;
    m_packet->duration = duration;
    m_packet->flags |= AV_PKT_FLAG_KEY;
    m_packet->stream_index = 0;
    if (m_filter == nullptr) {
        Mux(m_packet);
        return TakeOut();
    }
    // A packet the filter rejects is dropped; any output already pending is still returned.
    if (av_bsf_send_packet(m_filter, m_packet) < 0) {
        av_packet_unref(m_packet);
        return TakeOut();
    }
    // The filter may hold packets back or yield several; each one it gives is muxed here.
    while (av_bsf_receive_packet(m_filter, m_packet) >= 0) {
        // Only the first filtered packet gets here. The filter's output parameters, plus the
        // set-up carried as new-extradata side data, complete the stream before the header is
        // written.
        if (!m_headerWritten) {
            AVCodecParameters *parameters = m_format->streams[0]->codecpar;
            bool copied = avcodec_parameters_copy(parameters, m_filter->par_out) >= 0;
            parameters->codec_tag = 0; // the source container's; Matroska picks its own
            // The filter hands the set-up with its first packet.
            std::size_t size = 0;
            const std::uint8_t *setUp = av_packet_get_side_data(m_packet, AV_PKT_DATA_NEW_EXTRADATA, &size);
            if (copied && parameters->extradata_size == 0 && setUp != nullptr && size > 0) {
                parameters->extradata =
                    static_cast<std::uint8_t *>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
                copied = parameters->extradata != nullptr;
                if (copied) {
                    std::memcpy(parameters->extradata, setUp, size);
                    parameters->extradata_size = static_cast<int>(size);
                }
            }
            // Without set-up data the header cannot describe the AAC stream, so the file is given
            // up.
            if (!copied || parameters->extradata_size == 0 || !WriteHeader()) {
                m_finished = true; // nothing can be written: the file stays empty
                av_packet_unref(m_packet);
                break;
            }
        }
        Mux(m_packet);
    }
    return TakeOut();
}

void MatroskaRemux::Mux(AVPacket *packet) {
    // Times move from the codec's time base to the stream's: 882 at 1/44100 becomes 20 at 1/1000.
    av_packet_rescale_ts(packet, AVRational{m_codec->TimeBaseNum(), m_codec->TimeBaseDen()},
                         m_format->streams[0]->time_base);
    av_write_frame(m_format, packet); // takes the packet's data, leaves it blank
    av_packet_unref(packet);
    // The flush moves whatever the muxer produced into m_out; while a cluster is still open that
    // may be nothing.
    avio_flush(m_io);
}

QByteArray MatroskaRemux::Finish() {
    // A second Finish, or one after a failed deferred header, returns nothing.
    if (m_finished) {
        return {};
    }
    m_finished = true;
    // An ADTS file that never got a packet has no header, so no trailer is written either.
    if (!m_headerWritten) {
        return {};
    }
    av_write_trailer(m_format);
    avio_flush(m_io);
    return TakeOut();
}

} // namespace quarvel::recording
