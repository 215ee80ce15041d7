#include "player/stream/FfmpegReaderSession.h"

#include "player/stream/CertificateCheck.h"
#include "player/stream/FfmpegReaderChannel.h"

namespace quarvel {

namespace {

// A network read without data for this long is reported as buffering.
constexpr auto kStallBeforeBuffering = std::chrono::milliseconds(1500);
// A network stream whose sound has run out and that gave nothing for this long has failed (and is
// opened again): a silence of a few seconds, not of the whole read timeout.
constexpr auto kStallBeforeFailure = std::chrono::seconds(3);

} // namespace

HResult FfmpegReader::Session::FromAvError(int error) {
    // The TLS layer's code for a refused certificate differs between its backends and versions.
    if (const auto problem = certificate::Problem(); problem && error != AVERROR_EXIT) {
        return *problem;
    }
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

void FfmpegReader::Session::Release() {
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
    guard.Restart(Clock::now());
    failure = kSOk;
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
    tappedIcyBlock.clear();
    playing = false;
    buffering = false;
    icyName.clear();
}

int FfmpegReader::Session::ShouldInterrupt(void *opaque) {
    auto *self = static_cast<Session *>(opaque);
    if (self->reader->m_abort.load()) {
        return 1;
    }
    if (self->sniffing && Clock::now() >= self->sniffDeadline) {
        self->sniffExpired = true;
        return 1;
    }
    const Clock::time_point now = Clock::now();
    // Garbage can keep a demuxer searching for a frame for ever, and a read loop that gets no
    // bytes runs for ever. While playing, the stall watch below judges a quiet source.
    switch (self->guard.Check(now, !self->playing && self->network)) {
    case ProgressGuard::Verdict::Going:
        break;
    case ProgressGuard::Verdict::Quiet:
        self->failure = kETimeout;
        return 1;
    case ProgressGuard::Verdict::Spinning:
    case ProgressGuard::Verdict::NoSound:
        self->failure = kEInvalidData;
        return 1;
    }
    // Quiet counts only once what was delivered has run out: an HLS reader is quiet between
    // segments while the device still plays the last one.
    const bool starving = self->playing && self->network && now > self->audioEnd;
    if (starving && now - self->lastData > kStallBeforeFailure) {
        self->failure = kETimeout;
        return 1;
    }
    if (starving && !self->buffering && now - self->lastData > kStallBeforeBuffering) {
        self->buffering = true;
        self->reader->Report(ReaderStatus::BufferingStarted, kSOk);
    }
    return 0;
}

} // namespace quarvel
