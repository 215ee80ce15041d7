#include "player/stream/FfmpegReaderSession.h"

#include "player/stream/FfmpegReaderChannel.h"
#include "player/stream/IcyMetadata.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <optional>

namespace quarvel {

namespace {

// Packets read while opening, kept for a recording; opening reads far fewer.
constexpr std::size_t kMaxHeldPackets = 512;

// "artist - title" from a container's or a stream's tags.
QString TagTitle(const AVDictionary *tags) {
    const auto tag = [tags](const char *key) {
        const AVDictionaryEntry *entry = av_dict_get(tags, key, nullptr, 0);
        return entry != nullptr ? icy::DecodeText(QByteArray(entry->value)) : QString();
    };
    return icy::JoinArtistTitle(tag("artist"), tag("title"));
}

} // namespace

// An ASF header's or the first Ogg stream's tags name what plays until the stream says more.
void FfmpegReader::Session::TakeHeaderTitle() {
    QString tagged = TagTitle(format->metadata);
    if (tagged.isEmpty()) {
        tagged = TagTitle(format->streams[audioStream]->metadata);
    }
    format->streams[audioStream]->event_flags &= ~AVSTREAM_EVENT_FLAG_METADATA_UPDATED;
    SetTitle(tagged);
}

void FfmpegReader::Session::SetTitle(const QString &text) {
    if (text != title) {
        title = text;
        titleChanged = true;
    }
}

// Titles that arrive while playing: the last metadata block FFmpeg's HTTP layer took out of an
// ICY stream (raw bytes, parsed here), and the tags of each new stream of a chained Ogg.
void FfmpegReader::Session::PollTitle() {
    if (sourceIo != nullptr) {
        std::uint8_t *value = nullptr;
        if (av_opt_get(sourceIo, "icy_metadata_packet", AV_OPT_SEARCH_CHILDREN, &value) >= 0 &&
            value != nullptr) {
            const QByteArray block(reinterpret_cast<const char *>(value));
            if (block != lastIcyBlock) {
                lastIcyBlock = block;
                if (const std::optional<QString> streamTitle = icy::StreamTitle(block)) {
                    SetTitle(*streamTitle);
                }
            }
        }
        av_freep(&value);
    }
    AVStream *stream = audioStream >= 0 ? format->streams[audioStream] : nullptr;
    if (stream != nullptr && (stream->event_flags & AVSTREAM_EVENT_FLAG_METADATA_UPDATED) != 0) {
        stream->event_flags &= ~AVSTREAM_EVENT_FLAG_METADATA_UPDATED;
        SetTitle(TagTitle(stream->metadata));
    }
}

// FFmpeg's HTTP layer never reads across an ICY metadata block and takes a block out before the
// bytes after it: a block that is new after a read names the bytes this read returned, from
// their first byte on.
void FfmpegReader::Session::TapRead(const std::uint8_t *buffer, int size) {
    if (size <= 0) {
        return;
    }
    std::uint8_t *value = nullptr;
    if (av_opt_get(sourceIo, "icy_metadata_packet", AV_OPT_SEARCH_CHILDREN, &value) >= 0 &&
        value != nullptr) {
        const QByteArray block(reinterpret_cast<const char *>(value));
        if (block != tappedIcyBlock) {
            tappedIcyBlock = block;
            if (const std::optional<QString> streamTitle = icy::StreamTitle(block)) {
                reader->Tap({StreamData::Kind::Title, {}, *streamTitle});
            }
        }
    }
    av_freep(&value);
    reader->Tap({StreamData::Kind::Bytes, QByteArray(reinterpret_cast<const char *>(buffer), size), {}});
}

void FfmpegReader::Session::TapPacket() {
    if (!tapPackets || packet->size <= 0) {
        return;
    }
    StreamData data(StreamData::Kind::Packet,
                    QByteArray(reinterpret_cast<const char *>(packet->data), packet->size), title);
    data.pts = packet->pts == AV_NOPTS_VALUE ? StreamCodec::kNoTime : packet->pts;
    data.dts = packet->dts == AV_NOPTS_VALUE ? StreamCodec::kNoTime : packet->dts;
    data.duration = packet->duration;
    if (packetTapOpen) {
        reader->Tap(data);
    } else if (heldPackets.size() < kMaxHeldPackets) {
        heldPackets.push_back(std::move(data));
    }
}

// The parameters as the demuxer knows them, with what only decoding told (a stream opened
// without the stream-info analysis may not say its rate or channels in its header).
void FfmpegReader::Session::OpenPacketTap() {
    if (!tapPackets || audioStream < 0) {
        return;
    }
    const AVStream *stream = format->streams[audioStream];
    AVCodecParameters *parameters = avcodec_parameters_alloc();
    if (parameters == nullptr || avcodec_parameters_copy(parameters, stream->codecpar) < 0) {
        avcodec_parameters_free(&parameters);
        return;
    }
    if (codec != nullptr) {
        if (parameters->sample_rate <= 0) {
            parameters->sample_rate = codec->sample_rate;
        }
        if (parameters->ch_layout.nb_channels <= 0) {
            av_channel_layout_copy(&parameters->ch_layout, &codec->ch_layout);
        }
        if (parameters->frame_size <= 0) {
            parameters->frame_size = codec->frame_size;
        }
    }
    std::shared_ptr<const StreamCodec> copy =
        StreamCodec::Copy(*parameters, stream->time_base.num, stream->time_base.den);
    avcodec_parameters_free(&parameters);
    if (copy == nullptr) {
        return;
    }
    StreamData told(StreamData::Kind::Codec, {}, {});
    told.codec = std::move(copy);
    reader->Tap(told);
    packetTapOpen = true;
    for (const StreamData &held : heldPackets) {
        reader->Tap(held);
    }
    heldPackets.clear();
}

void FfmpegReader::Session::Describe(QMap<QString, QString> *attributes,
                                     std::vector<OutputProps> *outputs) const {
    const auto take = [&](const char *key, const char *attribute) {
        const AVDictionaryEntry *entry = av_dict_get(format->metadata, key, nullptr, 0);
        if (entry != nullptr && !attributes->contains(QLatin1String(attribute))) {
            attributes->insert(QLatin1String(attribute), QString::fromUtf8(entry->value));
        }
    };
    take("title", "Title");
    take("artist", "Author");
    take("author", "Author");
    take("copyright", "Copyright");
    if (!attributes->contains(QStringLiteral("Title")) && !icyName.isEmpty()) {
        attributes->insert(QStringLiteral("Title"), icyName);
    }
    if (format->duration > 0) {
        attributes->insert(QStringLiteral("Duration"), QString::number(format->duration * 10));
    }
    if (contentLength > 0) {
        attributes->insert(QStringLiteral("Length"), QString::number(contentLength));
    }
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        OutputProps props;
        const AVMediaType type = format->streams[i]->codecpar->codec_type;
        props.kind = type == AVMEDIA_TYPE_AUDIO   ? MediaKind::Audio
                     : type == AVMEDIA_TYPE_VIDEO ? MediaKind::Video
                                                  : MediaKind::Other;
        if (static_cast<int>(i) == audioStream) {
            props.format = out;
        } else if (props.kind == MediaKind::Audio) {
            props.kind = MediaKind::Other; // only the first audio stream is decoded
        }
        outputs->push_back(props);
    }
}

} // namespace quarvel
