#include "player/stream/FfmpegReaderSession.h"

#include "player/stream/FfmpegReaderChannel.h"
#include "player/stream/HlsVariant.h"
#include "player/stream/OpenTrace.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>

namespace quarvel {

namespace {

constexpr int kCustomIoBufferSize = 16 * 1024;
// How long the first bytes of an answer may take before it is judged on what came: a playlist
// arrives at once, a stream keeps coming, and either may be split across packets.
constexpr auto kSniffWait = std::chrono::milliseconds(1000);

} // namespace

int FfmpegReader::Session::ReadPrefixed(void *opaque, std::uint8_t *buffer, int size) {
    auto *self = static_cast<Session *>(opaque);
    if (self->prefixPos < self->prefix.size()) {
        const int n = std::min(size, static_cast<int>(self->prefix.size()) - self->prefixPos);
        std::memcpy(buffer, self->prefix.constData() + self->prefixPos, static_cast<size_t>(n));
        self->prefixPos += n;
        self->TapRead(buffer, n);
        return n;
    }
    const int n = avio_read_partial(self->sourceIo, buffer, size);
    if (n > 0) {
        OpenTrace().MarkOnce(kOpenFirstBytes, "first bytes of the body");
        self->guard.OnBytes(Clock::now(), n);
    } else if (n == AVERROR(ETIMEDOUT) && self->failure == kSOk) {
        self->failure = kETimeout; // the demuxer may pass it on as a mere end of data
    }
    self->TapRead(buffer, n);
    return n == 0 ? AVERROR_EOF : n;
}

HResult FfmpegReader::Session::OpenHttp(const QString &address, int depth) {
    const QByteArray url = address.toUtf8();
    const AVIOInterruptCB interrupt = Interrupt();
    auto options = Options(address, false);
    AVDictionary *raw = options.release();
    const int opened = avio_open2(&sourceIo, url.constData(), AVIO_FLAG_READ, &interrupt, &raw);
    options.reset(raw);
    if (opened < 0) {
        // A server that accepts and never answers is interrupted by the guard: that is no abort.
        return failure != kSOk ? failure : FromAvError(opened);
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
    reader->Tap({StreamData::Kind::Begin, {}, {}});
    contentLength = avio_size(sourceIo);
    const QByteArray demuxerName = playlist::DemuxerForContentType(contentType);
    const AVInputFormat *demuxer =
        demuxerName.isEmpty() ? nullptr : av_find_input_format(demuxerName.constData());
    return OpenDemuxer(address, demuxer, demuxer == nullptr);
}

} // namespace quarvel
