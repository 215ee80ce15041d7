/*
 * Turns an address into an opened demuxer whose first audio stream is ready to decode. OpenAny
 * tries each candidate the playlist resolver gives. For each one it clears the previous try with
 * Release and checks the protocol against the origin. It then hands a local path to OpenLocal, an
 * http or https address to OpenHttp, and anything else straight to OpenDemuxer. A playlist comes
 * back through OpenEntries, which calls OpenAny for each entry one level deeper. OpenDemuxer
 * installs the interrupt callback and options before FFmpeg opens anything, then calls
 * PrepareAudio.
 */
#include "player/stream/FfmpegReaderSession.h"

#include "player/stream/CertificateCheck.h"
#include "player/stream/FfmpegReaderChannel.h"
#include "player/stream/OpenTrace.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace quarvel {

namespace {

// OpenEntries refuses a playlist reached at this depth, which also ends playlists that lead to one
// another.
constexpr int kMaxPlaylistDepth = 3;
// Live radio must not wait for FFmpeg's default probing (seconds on a mid-frame MP3 start).
constexpr const char *kProbeSize = "32768";
constexpr const char *kAnalyzeDuration = "500000"; // microseconds; 0 would mean the 5 s default
constexpr const char *kReadTimeout = "10000000";   // microseconds without data before a read fails

bool IsHttp(const QString &address) {
    return address.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
           address.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

QString LocalPath(const QString &address) {
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        return QUrl(address).toLocalFile();
    }
    // A file: address becomes its local path; any other scheme gives an empty string and is not
    // local; text without a scheme is taken as a path.
    return address.contains(QLatin1String("://")) ? QString() : address;
}

} // namespace

std::unique_ptr<AVDictionary, FfmpegReader::Session::DictionaryDeleter>
FfmpegReader::Session::Options(const QString &address, bool probe) const {
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", protocol::Whitelist(address), 0);
    // When the caller asks not to probe, FFmpeg's own probing limits stay in force.
    if (probe) {
        av_dict_set(&options, "probesize", kProbeSize, 0);
        av_dict_set(&options, "formatprobesize", kProbeSize, 0);
        av_dict_set(&options, "analyzeduration", kAnalyzeDuration, 0);
    }
    if (network) {
        av_dict_set(&options, "rw_timeout", kReadTimeout, 0);
        av_dict_set(&options, "user_agent", "Quarvel/" QUARVEL_VERSION_STRING, 0);
        // Also for an http address: its server may send the reader on to https.
        certificate::AddCheckOptions(&options);
    }
    // The caller owns the dictionary; OpenDemuxer lends it to avformat_open_input and frees what
    // that call leaves in it.
    return std::unique_ptr<AVDictionary, DictionaryDeleter>(options);
}

HResult FfmpegReader::Session::OpenAny(const QString &address, int depth, protocol::Origin origin) {
    HResult result = kEFileNotFound;
    for (const QString &candidate : playlist::AddressCandidates(address)) {
        // Checked before each candidate, so Stop or Close ends the search between tries.
        if (reader->m_abort.load()) {
            return kEAbort;
        }
        // Each try starts from an empty session, so a half-opened earlier candidate leaves no
        // context, decoder, queued PCM or title behind.
        Release();
        if (!protocol::Allowed(candidate, origin)) {
            // Only the last candidate's failure reaches the caller.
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
        // An abort ends the list at once; any other failure moves on to the next entry.
        if (result == kSOk || result == kEAbort) {
            return result;
        }
    }
    return result;
}

HResult FfmpegReader::Session::OpenLocal(const QString &path, int depth) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that exists but cannot be read fails generally, not as not found.
        return file.exists() ? kEFail : kEFileNotFound;
    }
    const QByteArray head = file.peek(playlist::kSniffBytes);
    const playlist::Kind kind = playlist::Detect(QByteArray(), head);
    // An HLS playlist goes to the demuxer, which opens its segments itself.
    if (kind != playlist::Kind::None && kind != playlist::Kind::Hls) {
        // The user's own file: its entries may be local too.
        return OpenEntries(kind, file.read(playlist::kMaxPlaylistBytes), QFileInfo(path).absoluteFilePath(),
                           depth, protocol::Origin::User);
    }
    // Closed before FFmpeg opens the same path on its own.
    file.close();
    return OpenDemuxer(path, nullptr, true);
}

HResult FfmpegReader::Session::OpenDemuxer(const QString &address, const AVInputFormat *demuxer, bool probe) {
    format = avformat_alloc_context();
    if (format == nullptr) {
        return kEOutOfMemory;
    }
    // Set before the open, so an abort, the progress guard and the stall watch reach the open call
    // too.
    format->interrupt_callback = Interrupt();
    if (network) {
        // What the demuxer opens by itself (an HLS playlist's segments) is checked as well.
        format->io_open = certificate::OpenNested;
    }
    if (customIo != nullptr) {
        format->pb = customIo;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    auto options = Options(address, probe);
    AVDictionary *raw = options.release();
    const QByteArray url = address.toUtf8();
    const int opened = avformat_open_input(&format, url.constData(), demuxer, &raw);
    // Entries the demuxer did not use are left in raw and freed here.
    options.reset(raw);
    if (opened < 0) {
        // The interrupt callback records the real cause in failure; without it FFmpeg would only
        // report an exit.
        return failure != kSOk ? failure : FromAvError(opened);
    }
    OpenTrace().MarkOnce(kOpenDemuxer, "demuxer open (format probed)");
    const HResult prepared = PrepareAudio();
    // A failure from the interrupt callback replaces the result only when preparation failed as
    // well; a success stands.
    return failure != kSOk && Failed(prepared) ? failure : prepared;
}

} // namespace quarvel
