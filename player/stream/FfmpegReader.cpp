#include "player/stream/FfmpegReader.h"

#include "player/stream/DecodeResync.h"
#include "player/stream/HlsVariant.h"
#include "player/stream/IcyMetadata.h"
#include "player/stream/OpenTrace.h"
#include "player/stream/PcmBudget.h"
#include "player/stream/PlaylistResolver.h"
#include "player/stream/ProtocolPolicy.h"
#include "player/stream/ThreadReaper.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUrl>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quarvel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxPlaylistDepth = 3;
// Live radio must not wait for FFmpeg's default probing (seconds on a mid-frame MP3 start).
constexpr const char *kProbeSize = "32768";
constexpr const char *kAnalyzeDuration = "500000"; // microseconds; 0 would mean the 5 s default
constexpr const char *kReadTimeout = "10000000";   // microseconds without data before a read fails
// A source that gives no sound in this many bytes is not an audio stream.
constexpr std::int64_t kMaxBytesBeforeSound = 512 * 1024;
// A network read without data for this long is reported as buffering.
constexpr auto kStallBeforeBuffering = std::chrono::milliseconds(1500);
// A network stream that gives nothing for this long has failed (and is opened again).
constexpr auto kStallBeforeFailure = std::chrono::seconds(10);
constexpr int kCustomIoBufferSize = 16 * 1024;
// How long the first bytes of an answer may take before it is judged on what came: a playlist
// arrives at once, a stream keeps coming, and either may be split across packets.
constexpr auto kSniffWait = std::chrono::milliseconds(1000);
// How long a closed session's thread has to say its last before Closed is reported for it.
constexpr auto kCloseGrace = std::chrono::milliseconds(2000);

HResult FromAvError(int error) {
    switch (error) {
    case AVERROR_EXIT:
        return kEAbort;
    case AVERROR_HTTP_NOT_FOUND:
    case AVERROR(ENOENT):
        return kEFileNotFound;
    case AVERROR_HTTP_UNAUTHORIZED:
    case AVERROR_HTTP_FORBIDDEN:
        return kEAccessDenied;
    case AVERROR_HTTP_OTHER_4XX:
        return kEGone;
    case AVERROR(ETIMEDOUT):
        return kETimeout;
    case AVERROR(ECONNREFUSED):
        return kEConnectionRefused;
    case AVERROR_INVALIDDATA:
    case AVERROR_EOF:
        return kEInvalidData;
    case AVERROR(ENOMEM):
        return kEOutOfMemory;
    default:
        return kEFail;
    }
}

bool IsHttp(const QString &address) {
    return address.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

QString LocalPath(const QString &address) {
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        return QUrl(address).toLocalFile();
    }
    return address.contains(QLatin1String("://")) ? QString() : address;
}

// "artist - title" from a container's or a stream's tags.
QString TagTitle(const AVDictionary *tags) {
    const auto tag = [tags](const char *key) {
        const AVDictionaryEntry *entry = av_dict_get(tags, key, nullptr, 0);
        return entry != nullptr ? icy::DecodeText(QByteArray(entry->value)) : QString();
    };
    return icy::JoinArtistTitle(tag("artist"), tag("title"));
}

struct DictionaryDeleter {
    void operator()(AVDictionary *dictionary) const { av_dict_free(&dictionary); }
};

} // namespace

// Everything FFmpeg: touched only by the reader thread.
// One opened address, shared by the owner and the address's thread (which may outlive the
// FfmpegReader when stuck). The owner's calls and the thread meet here.
class FfmpegReader::Channel {
public:
    enum class Command { Start, Stop, Close };

    explicit Channel(ReaderCallback *callback)
        : m_callback(callback) {}

    void Run(QString address);          // the address's thread
    bool NextCommand(Command *command); // the address's thread; false when the session must end
    void Report(ReaderStatus status, HResult result);
    HResult Deliver(int output, std::int64_t time, std::int64_t duration, const QByteArray &pcm);
    void AnnounceFormat(int output, const PcmFormat &format);
    void AnnounceTitle(const QString &title);
    bool OnItsThread() const { return std::this_thread::get_id() == m_threadId.load(); }
    HResult Start();
    HResult Stop();
    HResult Close();
    // Closed, once, by whichever comes first: the thread ending its session, or the watch that
    // Close starts (ReportClosedAfter), which reports it for a thread stuck where no abort reaches.
    void ReportClosed();
    void ReportClosedAfter(std::chrono::milliseconds grace);
    // The thread ends as soon as it can, with no more reports: none at all with closedToo (the
    // callback is going away), else none but the Closed of a stream already closed.
    void Abandon(bool closedToo);

    // Guarded by m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Command> m_commands;
    bool m_active = true;         // Close has not been called
    bool m_closeReported = false; // with m_closed: Closed has been reported (or silenced)
    std::condition_variable m_closed;
    QMap<QString, QString> m_attributes;
    std::vector<OutputProps> m_outputs;

    // Set by Stop/Close on any thread, read by FFmpeg's interrupt callback.
    std::atomic<bool> m_abort{false};
    ReaderCallback *const m_callback;
    // Held while a report is made: once Close or Abandon has set m_silent under it, no report is
    // under way and none follows. Recursive: a callback may close the reader from its own report.
    std::recursive_mutex m_reportMutex;
    std::atomic<bool> m_silent{false};
    std::atomic<std::thread::id> m_threadId{};
};

struct FfmpegReader::Session {
    Channel *reader = nullptr;
    bool network = false;          // the address being opened (or played) is read over the network
    bool reportedLocating = false; // once per session, at the first network address
    AVFormatContext *format = nullptr;
    AVIOContext *sourceIo = nullptr; // the HTTP connection under a custom I/O context
    AVIOContext *customIo = nullptr;
    QByteArray prefix; // bytes read while sniffing, replayed before sourceIo
    int prefixPos = 0;
    bool sniffing = false;
    bool sniffExpired = false;
    Clock::time_point sniffDeadline{};
    std::int64_t bytesRead = 0; // through the custom I/O context
    bool tooMuchWithoutSound = false;
    AVCodecContext *codec = nullptr;
    SwrContext *resampler = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    int audioStream = -1;
    bool missingCodec = false;
    PcmFormat out;
    // The resampler's input, to notice a change mid-stream.
    int inRate = 0;
    int inFormat = -1;
    AVChannelLayout inLayout{};
    struct Pcm {
        std::int64_t time;
        std::int64_t duration;
        QByteArray data;
        PcmFormat format;
    };
    std::deque<Pcm> pending;     // decoded while opening, delivered after Start
    std::int64_t samplesOut = 0; // since timeBase, at out.sampleRate
    std::int64_t timeBase = 0;   // 100 ns units played before the last format change
    DecodeResync resync;
    std::int64_t contentLength = -1; // of an HTTP body, when the server says it
    // What the stream says is playing; `titleChanged` until the play loop passed it on.
    QString title;
    bool titleChanged = false;
    QByteArray lastIcyBlock;
    bool stalled = false;
    Clock::time_point audioEnd{}; // when the audio delivered so far ends, played in real time
    // Stall watch while playing (reader thread, also from the interrupt callback on it).
    bool playing = false;
    bool buffering = false;
    Clock::time_point lastData{};
    QString icyName;

    Session() = default;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    ~Session() { Release(); }

    void Release() {
        if (format != nullptr) {
            avformat_close_input(&format);
        }
        if (customIo != nullptr) {
            av_freep(&customIo->buffer);
            avio_context_free(&customIo);
        }
        if (sourceIo != nullptr) {
            avio_closep(&sourceIo);
        }
        avcodec_free_context(&codec);
        swr_free(&resampler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        av_channel_layout_uninit(&inLayout);
        prefix.clear();
        prefixPos = 0;
        bytesRead = 0;
        tooMuchWithoutSound = false;
        audioStream = -1;
        missingCodec = false;
        out = PcmFormat();
        inRate = 0;
        inFormat = -1;
        pending.clear();
        samplesOut = 0;
        timeBase = 0;
        resync = DecodeResync();
        contentLength = -1;
        title.clear();
        titleChanged = false;
        lastIcyBlock.clear();
        stalled = false;
        playing = false;
        buffering = false;
        icyName.clear();
    }

    AVIOInterruptCB Interrupt() { return AVIOInterruptCB{&Session::ShouldInterrupt, this}; }

    static int ShouldInterrupt(void *opaque) {
        auto *self = static_cast<Session *>(opaque);
        if (self->reader->m_abort.load()) {
            return 1;
        }
        if (self->sniffing && Clock::now() >= self->sniffDeadline) {
            self->sniffExpired = true;
            return 1;
        }
        // Garbage can keep a demuxer searching for a frame for ever.
        if (!self->playing && self->bytesRead > kMaxBytesBeforeSound) {
            self->tooMuchWithoutSound = true;
            return 1;
        }
        // Quiet counts only once what was delivered has run out: an HLS reader is quiet between
        // segments while the device still plays the last one.
        const Clock::time_point now = Clock::now();
        const bool starving = self->playing && self->network && now > self->audioEnd;
        if (starving && now - self->lastData > kStallBeforeFailure) {
            self->stalled = true;
            return 1;
        }
        if (starving && !self->buffering && now - self->lastData > kStallBeforeBuffering) {
            self->buffering = true;
            self->reader->Report(ReaderStatus::BufferingStarted, kSOk);
        }
        return 0;
    }

    static int ReadPrefixed(void *opaque, std::uint8_t *buffer, int size) {
        auto *self = static_cast<Session *>(opaque);
        if (self->prefixPos < self->prefix.size()) {
            const int n = std::min(size, static_cast<int>(self->prefix.size()) - self->prefixPos);
            std::memcpy(buffer, self->prefix.constData() + self->prefixPos, static_cast<size_t>(n));
            self->prefixPos += n;
            return n;
        }
        const int n = avio_read_partial(self->sourceIo, buffer, size);
        if (n > 0) {
            OpenTrace().MarkOnce(kOpenFirstBytes, "first bytes of the body");
            self->bytesRead += n;
        }
        return n == 0 ? AVERROR_EOF : n;
    }

    std::unique_ptr<AVDictionary, DictionaryDeleter> Options(const QString &address, bool probe) const {
        AVDictionary *options = nullptr;
        av_dict_set(&options, "protocol_whitelist", protocol::Whitelist(address), 0);
        if (probe) {
            av_dict_set(&options, "probesize", kProbeSize, 0);
            av_dict_set(&options, "formatprobesize", kProbeSize, 0);
            av_dict_set(&options, "analyzeduration", kAnalyzeDuration, 0);
        }
        if (network) {
            av_dict_set(&options, "rw_timeout", kReadTimeout, 0);
            av_dict_set(&options, "user_agent", "Quarvel/" QUARVEL_VERSION_STRING, 0);
        }
        return std::unique_ptr<AVDictionary, DictionaryDeleter>(options);
    }

    HResult OpenAny(const QString &address, int depth, protocol::Origin origin);
    HResult OpenHttp(const QString &address, int depth);
    HResult OpenLocal(const QString &path, int depth);
    HResult OpenEntries(playlist::Kind kind, const QByteArray &body, const QString &base, int depth,
                        protocol::Origin origin);
    HResult OpenDemuxer(const QString &address, const AVInputFormat *demuxer, bool probe);
    HResult PrepareAudio();
    int DecodeNext(bool *gotPcm);
    bool ConvertFrame();
    void SetTitle(const QString &text);
    void PollTitle();
};

HResult FfmpegReader::Session::OpenAny(const QString &address, int depth, protocol::Origin origin) {
    HResult result = kEFileNotFound;
    for (const QString &candidate : playlist::AddressCandidates(address)) {
        if (reader->m_abort.load()) {
            return kEAbort;
        }
        Release();
        if (!protocol::Allowed(candidate, origin)) {
            result = kEAccessDenied;
            continue;
        }
        // Decided for each address: a local playlist may lead to a network stream.
        network = protocol::IsNetwork(candidate);
        if (network && !reportedLocating) {
            reportedLocating = true;
            reader->Report(ReaderStatus::Locating, kSOk);
        }
        const QString local = LocalPath(candidate);
        if (!local.isEmpty()) {
            result = OpenLocal(local, depth);
        } else if (IsHttp(candidate)) {
            result = OpenHttp(candidate, depth);
        } else {
            result = OpenDemuxer(candidate, nullptr, true);
        }
        if (result == kSOk) {
            return kSOk;
        }
    }
    return result;
}

HResult FfmpegReader::Session::OpenEntries(playlist::Kind kind, const QByteArray &body, const QString &base,
                                           int depth, protocol::Origin origin) {
    if (depth >= kMaxPlaylistDepth) {
        return kEInvalidData;
    }
    HResult result = kEInvalidData;
    // The first entry that opens wins; a dead one is passed over.
    for (const QString &entry : playlist::Entries(kind, body, base)) {
        result = OpenAny(entry, depth + 1, origin);
        if (result == kSOk || result == kEAbort) {
            return result;
        }
    }
    return result;
}

HResult FfmpegReader::Session::OpenLocal(const QString &path, int depth) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.exists() ? kEFail : kEFileNotFound;
    }
    const QByteArray head = file.peek(playlist::kSniffBytes);
    const playlist::Kind kind = playlist::Detect(QByteArray(), head);
    if (kind != playlist::Kind::None && kind != playlist::Kind::Hls) {
        // The user's own file: its entries may be local too.
        return OpenEntries(kind, file.read(playlist::kMaxPlaylistBytes), QFileInfo(path).absoluteFilePath(),
                           depth, protocol::Origin::User);
    }
    file.close();
    return OpenDemuxer(path, nullptr, true);
}

HResult FfmpegReader::Session::OpenHttp(const QString &address, int depth) {
    const QByteArray url = address.toUtf8();
    const AVIOInterruptCB interrupt = Interrupt();
    auto options = Options(address, false);
    AVDictionary *raw = options.release();
    const int opened = avio_open2(&sourceIo, url.constData(), AVIO_FLAG_READ, &interrupt, &raw);
    options.reset(raw);
    if (opened < 0) {
        return FromAvError(opened);
    }
    OpenTrace().MarkOnce(kOpenConnected, "connected, answer headers read");
    std::uint8_t *value = nullptr;
    QByteArray contentType;
    if (av_opt_get(sourceIo, "mime_type", AV_OPT_SEARCH_CHILDREN, &value) >= 0 && value != nullptr) {
        contentType = reinterpret_cast<const char *>(value);
    }
    av_freep(&value);
    if (av_opt_get(sourceIo, "icy_metadata_headers", AV_OPT_SEARCH_CHILDREN, &value) >= 0 &&
        value != nullptr) {
        for (const QByteArray &line : QByteArray(reinterpret_cast<const char *>(value)).split('\n')) {
            if (line.toLower().startsWith("icy-name:")) {
                icyName = QString::fromUtf8(line.mid(9).trimmed());
            }
        }
    }
    av_freep(&value);

    playlist::Kind kind = playlist::Kind::None;
    if (playlist::MayBePlaylist(contentType)) {
        // Sniff: an ASX playlist and a real ASF stream share video/x-ms-asf. However TCP splits
        // the answer, the judgement waits for kSniffBytes, the end of the body or kSniffWait.
        char buffer[playlist::kSniffBytes];
        sniffing = true;
        sniffExpired = false;
        sniffDeadline = Clock::now() + kSniffWait;
        while (prefix.size() < playlist::kSniffBytes) {
            const int n = avio_read_partial(sourceIo, reinterpret_cast<std::uint8_t *>(buffer),
                                            playlist::kSniffBytes - static_cast<int>(prefix.size()));
            if (n <= 0) {
                break;
            }
            OpenTrace().MarkOnce(kOpenFirstBytes, "first bytes of the body");
            prefix.append(buffer, n);
        }
        sniffing = false;
        if (reader->m_abort.load()) {
            return kEAbort;
        }
        if (sniffExpired) {
            // Only the wait was cut short: the connection reads on.
            sourceIo->error = 0;
            sourceIo->eof_reached = 0;
        }
        kind = playlist::Detect(contentType, prefix);
    }
    if (kind != playlist::Kind::None) {
        QByteArray body = prefix;
        char buffer[4096];
        while (body.size() < playlist::kMaxPlaylistBytes) {
            const int n = avio_read(sourceIo, reinterpret_cast<std::uint8_t *>(buffer), sizeof buffer);
            if (n <= 0) {
                break;
            }
            body.append(buffer, n);
        }
        avio_closep(&sourceIo);
        prefix.clear();
        if (reader->m_abort.load()) {
            return kEAbort;
        }
        if (kind == playlist::Kind::Hls) {
            // FFmpeg's HLS demuxer would open every variant of a master playlist: pick one.
            const QString variant = hls::IsMasterPlaylist(body) ? hls::ChooseVariant(body, address) : address;
            if (variant.isEmpty() || !protocol::Allowed(variant, protocol::Origin::Remote)) {
                return kEInvalidData;
            }
            return OpenDemuxer(variant, av_find_input_format("hls"), false);
        }
        // The server's list: its entries may only lead to other network streams.
        return OpenEntries(kind, body, address, depth, protocol::Origin::Remote);
    }

    auto *ioBuffer = static_cast<std::uint8_t *>(av_malloc(kCustomIoBufferSize));
    customIo =
        avio_alloc_context(ioBuffer, kCustomIoBufferSize, 0, this, &Session::ReadPrefixed, nullptr, nullptr);
    if (customIo == nullptr) {
        av_free(ioBuffer);
        return kEOutOfMemory;
    }
    customIo->seekable = 0;
    contentLength = avio_size(sourceIo);
    const QByteArray demuxerName = playlist::DemuxerForContentType(contentType);
    const AVInputFormat *demuxer =
        demuxerName.isEmpty() ? nullptr : av_find_input_format(demuxerName.constData());
    return OpenDemuxer(address, demuxer, demuxer == nullptr);
}

HResult FfmpegReader::Session::OpenDemuxer(const QString &address, const AVInputFormat *demuxer, bool probe) {
    format = avformat_alloc_context();
    if (format == nullptr) {
        return kEOutOfMemory;
    }
    format->interrupt_callback = Interrupt();
    if (customIo != nullptr) {
        format->pb = customIo;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    auto options = Options(address, probe);
    AVDictionary *raw = options.release();
    const QByteArray url = address.toUtf8();
    const int opened = avformat_open_input(&format, url.constData(), demuxer, &raw);
    options.reset(raw);
    if (opened < 0) {
        return tooMuchWithoutSound ? kEInvalidData : FromAvError(opened);
    }
    OpenTrace().MarkOnce(kOpenDemuxer, "demuxer open (format probed)");
    const HResult prepared = PrepareAudio();
    return tooMuchWithoutSound ? kEInvalidData : prepared;
}

// Picks the first audio stream by hand (its sample rate may still be unknown without the
// stream-info analysis) and decodes until the first sound, which fixes the output format.
HResult FfmpegReader::Session::PrepareAudio() {
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream *stream = format->streams[i];
        if (audioStream < 0 && stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            audioStream = static_cast<int>(i);
        } else {
            stream->discard = AVDISCARD_ALL;
        }
    }
    if (audioStream < 0) {
        return kSOk; // opened, but nothing to play: the caller sees no audio output
    }
    // An ASF header's or the first Ogg stream's tags name what plays until the stream says more.
    QString tagged = TagTitle(format->metadata);
    if (tagged.isEmpty()) {
        tagged = TagTitle(format->streams[audioStream]->metadata);
    }
    format->streams[audioStream]->event_flags &= ~AVSTREAM_EVENT_FLAG_METADATA_UPDATED;
    SetTitle(tagged);
    const AVCodecParameters *parameters = format->streams[audioStream]->codecpar;
    const AVCodec *decoder = avcodec_find_decoder(parameters->codec_id);
    if (decoder == nullptr) {
        missingCodec = true;
        out.sampleRate = parameters->sample_rate > 0 ? parameters->sample_rate : 44100;
        out.channels = parameters->ch_layout.nb_channels == 1 ? 1 : 2;
        return kSOk;
    }
    codec = avcodec_alloc_context3(decoder);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (codec == nullptr || packet == nullptr || frame == nullptr) {
        return kEOutOfMemory;
    }
    if (avcodec_parameters_to_context(codec, parameters) < 0 || avcodec_open2(codec, decoder, nullptr) < 0) {
        return kEFail;
    }
    bool gotPcm = false;
    while (!gotPcm) {
        const int result = DecodeNext(&gotPcm);
        if (result < 0) {
            return FromAvError(result);
        }
        if (!gotPcm && format->pb != nullptr && avio_tell(format->pb) > kMaxBytesBeforeSound) {
            return kEInvalidData;
        }
    }
    return kSOk;
}

// Reads and decodes until at least one frame became PCM (queued in `pending`) or the input ends.
int FfmpegReader::Session::DecodeNext(bool *gotPcm) {
    *gotPcm = false;
    for (;;) {
        int received = avcodec_receive_frame(codec, frame);
        if (received >= 0) {
            resync.OnFrame();
            const bool converted = ConvertFrame();
            av_frame_unref(frame);
            if (converted) {
                OpenTrace().MarkOnce(kOpenFirstPcm, "first PCM decoded");
                *gotPcm = true;
                return 0;
            }
            continue;
        }
        if (received == AVERROR_EOF) {
            return AVERROR_EOF;
        }
        if (received != AVERROR(EAGAIN) && resync.OnPacketRefused()) {
            avcodec_flush_buffers(codec);
        }
        const int read = av_read_frame(format, packet);
        if (read == AVERROR(EAGAIN)) {
            continue;
        }
        // Damage in a live stream is read past; the demuxer finds its next frame.
        if (read == AVERROR_INVALIDDATA && playing && network && !reader->m_abort.load() &&
            resync.OnBadRead()) {
            continue;
        }
        if (read < 0) {
            if (read == AVERROR_EXIT || reader->m_abort.load()) {
                return AVERROR_EXIT;
            }
            // Drain what the decoder still holds before reporting the end.
            avcodec_send_packet(codec, nullptr);
            received = avcodec_receive_frame(codec, frame);
            if (received >= 0) {
                const bool converted = ConvertFrame();
                av_frame_unref(frame);
                *gotPcm = converted;
                if (converted) {
                    return 0;
                }
            }
            return read;
        }
        lastData = Clock::now();
        OpenTrace().MarkOnce(kOpenFirstPacket, "first packet");
        resync.OnGoodRead();
        PollTitle();
        if (buffering && !reader->m_abort.load()) {
            buffering = false;
            reader->Report(ReaderStatus::BufferingStopped, kSOk);
        }
        if (packet->stream_index == audioStream) {
            // A damaged packet is skipped; many in a row reset the decoder.
            const int sent = avcodec_send_packet(codec, packet);
            if (sent < 0 && sent != AVERROR(EAGAIN) && resync.OnPacketRefused()) {
                avcodec_flush_buffers(codec);
            }
        }
        av_packet_unref(packet);
    }
}

bool FfmpegReader::Session::ConvertFrame() {
    // A frame that claims an absurd rate or length is dropped, as a damaged one would be.
    if (!pcm::PlausibleFrame(frame->sample_rate, frame->ch_layout.nb_channels, frame->nb_samples)) {
        return false;
    }
    // A new rate or channel count mid-stream gets a device of its own, not a resampled copy.
    const PcmFormat wanted = DecodeResync::OutputFormatFor(frame->sample_rate, frame->ch_layout.nb_channels);
    if (wanted != out) {
        if (out.sampleRate > 0) {
            timeBase += samplesOut * 10'000'000 / out.sampleRate;
        }
        samplesOut = 0;
        out = wanted;
        swr_free(&resampler);
    }
    if (pcm::ConvertedBytes(frame->nb_samples, frame->sample_rate, out) > pcm::MaxFrameBytes(out)) {
        return false;
    }
    const bool changed = resampler == nullptr || frame->sample_rate != inRate || frame->format != inFormat ||
                         av_channel_layout_compare(&frame->ch_layout, &inLayout) != 0;
    if (changed) {
        swr_free(&resampler);
        AVChannelLayout outLayout{};
        av_channel_layout_default(&outLayout, out.channels);
        const int made =
            swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, out.sampleRate, &frame->ch_layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&outLayout);
        if (made < 0 || swr_init(resampler) < 0) {
            swr_free(&resampler);
            return false;
        }
        inRate = frame->sample_rate;
        inFormat = frame->format;
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_copy(&inLayout, &frame->ch_layout);
    }
    const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
    const std::int64_t bytes = std::int64_t{capacity} * out.channels * 2;
    // The capacity also counts what the resampler kept back from the frame before.
    if (capacity <= 0 || bytes > pcm::MaxFrameBytes(out) + pcm::MaxFrameBytes(out) / 4) {
        return false;
    }
    QByteArray data(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    auto *target = reinterpret_cast<std::uint8_t *>(data.data());
    const int samples =
        swr_convert(resampler, &target, capacity, const_cast<const std::uint8_t **>(frame->extended_data),
                    frame->nb_samples);
    if (samples <= 0) {
        return false;
    }
    data.truncate(static_cast<qsizetype>(std::int64_t{samples} * out.channels * 2));
    // Times in 100 ns units from the start of playback, counted in output samples.
    const std::int64_t time = timeBase + samplesOut * 10'000'000 / out.sampleRate;
    const std::int64_t duration = static_cast<std::int64_t>(samples) * 10'000'000 / out.sampleRate;
    samplesOut += samples;
    pending.push_back({time, duration, std::move(data), out});
    return true;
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

namespace {

ThreadReaper &Reaper() {
    static ThreadReaper reaper;
    return reaper;
}

} // namespace

void FfmpegReader::Channel::Report(ReaderStatus status, HResult result) {
    std::lock_guard lock(m_reportMutex);
    if (!m_silent.load()) {
        m_callback->OnStatus(status, result);
    }
}

HResult FfmpegReader::Channel::Deliver(int output, std::int64_t time, std::int64_t duration,
                                       const QByteArray &pcm) {
    std::lock_guard lock(m_reportMutex);
    return m_silent.load() ? kSOk : m_callback->OnSample(output, time, duration, pcm);
}

void FfmpegReader::Channel::AnnounceFormat(int output, const PcmFormat &format) {
    std::lock_guard lock(m_reportMutex);
    if (!m_silent.load()) {
        m_callback->OnFormatChange(output, format);
    }
}

void FfmpegReader::Channel::AnnounceTitle(const QString &title) {
    std::lock_guard lock(m_reportMutex);
    if (!m_silent.load()) {
        m_callback->OnStreamTitle(title);
    }
}

HResult FfmpegReader::Channel::Start() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_active) {
            return kEUnexpected;
        }
        m_commands.push_back(Command::Start);
    }
    m_wake.notify_all();
    return kSOk;
}

HResult FfmpegReader::Channel::Stop() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_active) {
            return kSOk;
        }
        m_commands.push_back(Command::Stop);
        m_abort.store(true);
    }
    m_wake.notify_all();
    return kSOk;
}

HResult FfmpegReader::Channel::Close() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_active) {
            return kSFalse;
        }
        m_active = false;
        m_commands.push_back(Command::Close);
        m_abort.store(true);
    }
    m_wake.notify_all();
    // On the reader thread itself (a callback closing the reader) nobody else would report it
    // before the callback returns.
    if (OnItsThread()) {
        ReportClosed();
    }
    return kSOk;
}

void FfmpegReader::Channel::ReportClosed() {
    std::lock_guard report(m_reportMutex);
    {
        std::lock_guard lock(m_mutex);
        if (m_closeReported) {
            return;
        }
    }
    if (!m_silent.exchange(true)) {
        m_callback->OnStatus(ReaderStatus::Closed, kSOk);
    }
    {
        std::lock_guard lock(m_mutex);
        m_closeReported = true;
    }
    m_closed.notify_all();
}

void FfmpegReader::Channel::ReportClosedAfter(std::chrono::milliseconds grace) {
    {
        std::unique_lock lock(m_mutex);
        if (m_closed.wait_for(lock, grace, [this] { return m_closeReported; })) {
            return;
        }
    }
    // The thread is stuck where no abort reaches it: Closed is reported for it, and whatever it
    // would still say is silenced.
    ReportClosed();
}

void FfmpegReader::Channel::Abandon(bool closedToo) {
    bool wasActive = false;
    {
        std::lock_guard lock(m_mutex);
        wasActive = m_active;
        m_active = false;
        m_commands.push_back(Command::Close);
        m_abort.store(true);
    }
    m_wake.notify_all();
    // A stream that was closed still gets its Closed, unless its callback is going away.
    if (wasActive || closedToo) {
        std::lock_guard lock(m_reportMutex);
        m_silent.store(true);
    }
}

FfmpegReader::FfmpegReader() = default;

FfmpegReader::~FfmpegReader() {
    if (const std::shared_ptr<Channel> channel = Current()) {
        channel->Abandon(true);
    }
}

std::shared_ptr<FfmpegReader::Channel> FfmpegReader::Current() const {
    std::lock_guard lock(m_channelMutex);
    return m_channel;
}

HResult FfmpegReader::Open(const QString &address, ReaderCallback *callback) {
    const std::shared_ptr<Channel> previous = Current();
    if (callback == nullptr || (previous && previous->OnItsThread())) {
        return kEInvalidArg;
    }
    if (previous) {
        previous->Abandon(false);
    }
    auto channel = std::make_shared<Channel>(callback);
    {
        std::lock_guard lock(m_channelMutex);
        m_channel = channel;
    }
    Reaper().Start([channel, address] { channel->Run(address); });
    return kSOk;
}

HResult FfmpegReader::Start() {
    const std::shared_ptr<Channel> channel = Current();
    return channel ? channel->Start() : kEUnexpected;
}

HResult FfmpegReader::Stop() {
    const std::shared_ptr<Channel> channel = Current();
    return channel ? channel->Stop() : kSOk;
}

HResult FfmpegReader::Close() {
    const std::shared_ptr<Channel> channel = Current();
    if (!channel) {
        return kSFalse;
    }
    const HResult result = channel->Close();
    if (result == kSOk && !channel->OnItsThread()) {
        // The thread reports Closed after what it still has to say (a Stopped first); a thread
        // stuck in a call nothing interrupts gets it reported for it, so nobody waits on it.
        Reaper().Start([channel] { channel->ReportClosedAfter(kCloseGrace); });
    }
    return result;
}

HResult FfmpegReader::GetAttribute(const QString &name, QString *value) {
    const std::shared_ptr<Channel> channel = Current();
    if (!channel) {
        return kNsEObjectNotFound;
    }
    std::lock_guard lock(channel->m_mutex);
    const auto it = channel->m_attributes.constFind(name);
    if (it == channel->m_attributes.constEnd()) {
        return kNsEObjectNotFound;
    }
    *value = it.value();
    return kSOk;
}

int FfmpegReader::OutputCount() const {
    const std::shared_ptr<Channel> channel = Current();
    if (!channel) {
        return 0;
    }
    std::lock_guard lock(channel->m_mutex);
    return static_cast<int>(channel->m_outputs.size());
}

HResult FfmpegReader::GetOutputProps(int output, OutputProps *props) const {
    const std::shared_ptr<Channel> channel = Current();
    if (!channel) {
        return kEInvalidArg;
    }
    std::lock_guard lock(channel->m_mutex);
    if (output < 0 || output >= static_cast<int>(channel->m_outputs.size())) {
        return kEInvalidArg;
    }
    *props = channel->m_outputs[static_cast<size_t>(output)];
    return kSOk;
}

bool FfmpegReader::Channel::NextCommand(Command *command) {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_commands.empty(); });
    *command = m_commands.front();
    m_commands.pop_front();
    // A handled stop no longer interrupts what follows; a pending stop or close still does.
    const bool interrupt = *command == Command::Close || !m_commands.empty();
    m_abort.store(interrupt);
    return *command != Command::Close;
}

void FfmpegReader::Channel::Run(QString address) {
    m_threadId.store(std::this_thread::get_id());
    static std::once_flag quietLogs;
    std::call_once(quietLogs, [] {
        av_log_set_level(qEnvironmentVariableIsSet("QUARVEL_STREAM_DEBUG") ? AV_LOG_VERBOSE : AV_LOG_QUIET);
    });

    Session session;
    session.reader = this;
    HResult opened = session.OpenAny(address, 0, protocol::Origin::User);
    if (opened == kSOk) {
        QMap<QString, QString> attributes;
        const auto take = [&](const char *key, const char *attribute) {
            const AVDictionaryEntry *entry = av_dict_get(session.format->metadata, key, nullptr, 0);
            if (entry != nullptr && !attributes.contains(QLatin1String(attribute))) {
                attributes.insert(QLatin1String(attribute), QString::fromUtf8(entry->value));
            }
        };
        take("title", "Title");
        take("artist", "Author");
        take("author", "Author");
        take("copyright", "Copyright");
        if (!attributes.contains(QStringLiteral("Title")) && !session.icyName.isEmpty()) {
            attributes.insert(QStringLiteral("Title"), session.icyName);
        }
        if (session.format->duration > 0) {
            attributes.insert(QStringLiteral("Duration"), QString::number(session.format->duration * 10));
        }
        if (session.contentLength > 0) {
            attributes.insert(QStringLiteral("Length"), QString::number(session.contentLength));
        }
        std::vector<OutputProps> outputs;
        for (unsigned i = 0; i < session.format->nb_streams; ++i) {
            OutputProps props;
            const AVMediaType type = session.format->streams[i]->codecpar->codec_type;
            props.kind = type == AVMEDIA_TYPE_AUDIO   ? MediaKind::Audio
                         : type == AVMEDIA_TYPE_VIDEO ? MediaKind::Video
                                                      : MediaKind::Other;
            if (static_cast<int>(i) == session.audioStream) {
                props.format = session.out;
            } else if (props.kind == MediaKind::Audio) {
                props.kind = MediaKind::Other; // only the first audio stream is decoded
            }
            outputs.push_back(props);
        }
        std::lock_guard lock(m_mutex);
        m_attributes = attributes;
        m_outputs = std::move(outputs);
    } else if (m_abort.load()) {
        opened = kEAbort;
    }
    OpenTrace().Mark("reader reports Opened");
    Report(ReaderStatus::Opened, opened);

    Command command = Command::Close;
    bool ended = opened != kSOk;
    bool started = false;
    while (NextCommand(&command)) {
        if (command == Command::Stop) {
            // Only a playback that started can be reported as stopped.
            if (started) {
                Report(ReaderStatus::Stopped, kSOk);
            }
            session.playing = false;
            continue;
        }
        // Start.
        if (opened != kSOk) {
            continue;
        }
        if (!started) {
            started = true;
            Report(ReaderStatus::Started, kSOk);
            if (session.network) {
                Report(ReaderStatus::BufferingStarted, kSOk);
            }
        }
        if (session.missingCodec) {
            Report(ReaderStatus::MissingCodec, kSOk);
            continue;
        }
        if (ended || session.audioStream < 0) {
            continue;
        }
        session.playing = true;
        session.lastData = Clock::now();
        session.audioEnd = session.lastData;
        bool firstSample = true;
        int result = 0;
        PcmFormat deliveredFormat = session.pending.empty() ? session.out : session.pending.front().format;
        while (!m_abort.load()) {
            if (session.titleChanged) {
                session.titleChanged = false;
                AnnounceTitle(session.title);
            }
            if (session.pending.empty()) {
                bool gotPcm = false;
                result = session.DecodeNext(&gotPcm);
                if (result < 0) {
                    break;
                }
                continue;
            }
            Session::Pcm pcm = std::move(session.pending.front());
            session.pending.pop_front();
            if (pcm.format != deliveredFormat) {
                deliveredFormat = pcm.format;
                {
                    std::lock_guard lock(m_mutex);
                    if (session.audioStream < static_cast<int>(m_outputs.size())) {
                        m_outputs[static_cast<size_t>(session.audioStream)].format = deliveredFormat;
                    }
                }
                AnnounceFormat(session.audioStream, deliveredFormat);
            }
            const HResult delivered = Deliver(session.audioStream, pcm.time, pcm.duration, pcm.data);
            // The connection's silence counts from when the reader had delivered all it read: time
            // spent waiting for room at the device is not the server's.
            const Clock::time_point deliveredAt = Clock::now();
            session.lastData = std::max(session.lastData, deliveredAt);
            session.audioEnd =
                std::max(session.audioEnd, deliveredAt) + std::chrono::microseconds(pcm.duration / 10);
            if (firstSample && session.network) {
                Report(ReaderStatus::BufferingStopped, kSOk);
            }
            firstSample = false;
            if (Failed(delivered)) {
                result = AVERROR_EXIT;
                break;
            }
        }
        session.playing = false;
        if (session.stalled && !m_abort.load()) {
            session.stalled = false;
            ended = true;
            Report(ReaderStatus::Error, kETimeout);
        } else if (result < 0 && result != AVERROR_EXIT && !m_abort.load()) {
            ended = true;
            Report(result == AVERROR_EOF ? ReaderStatus::EndOfFile : ReaderStatus::Error,
                   FromAvError(result));
        }
    }

    session.Release(); // FFmpeg's contexts go before Closed is reported
    ReportClosed();
    m_threadId.store(std::thread::id());
}

} // namespace quarvel
