/*
 * Builds test input by running the ffmpeg command-line program to write a sine tone in a chosen
 * container and codec, then reads files back through libavformat and libavcodec. Demux opens a
 * file, picks the best audio stream and copies each of its packets into recording units, with
 * missing timestamps mapped and each duration turned into seconds by the copied stream codec.
 * Decode sends the same stream through a decoder and adds up the seconds of decoded sound and the
 * packets it refused. Each function opens and closes its own format context, so the two can be
 * called in any order on the same path.
 */
#include "RemuxFixture.h"

#include <QProcess>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace quarvel::testing {

bool MakeToneFile(const QString &path, const char *format, const char *codec, int seconds, int rate,
                  int channels) {
    // The lavfi sine source generates `seconds` of a 440 Hz tone at `rate`; -y overwrites an
    // existing file at `path`, and -v error keeps ffmpeg quiet unless something fails.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(rate).arg(seconds),
                  QStringLiteral("-ac"), QString::number(channels), QStringLiteral("-c:a"),
                  QLatin1String(codec), QStringLiteral("-f"), QLatin1String(format), path});
    // A run that takes longer than 60 seconds, crashes or exits with a non-zero code counts as
    // failure, and so does a program that never started, because waitForFinished then returns
    // false.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

DemuxedStream Demux(const QString &path) {
    DemuxedStream out;
    AVFormatContext *format = nullptr;
    // A file that cannot be opened gives an empty DemuxedStream: no codec, no units and codecId 0.
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0) {
        return out;
    }
    // If stream info cannot be read, the index is forced to -1, so the packet loop is skipped but
    // the context is still closed below.
    const int index = avformat_find_stream_info(format, nullptr) >= 0
                          ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)
                          : -1;
    if (index >= 0) {
        const AVStream *stream = format->streams[index];
        out.codec = StreamCodec::Copy(*stream->codecpar, stream->time_base.num, stream->time_base.den);
        out.codecId = stream->codecpar->codec_id;
        AVPacket *packet = av_packet_alloc();
        // Packets of other streams are read and dropped; only the chosen audio stream's packets
        // become units.
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index) {
                recording::Unit unit;
                unit.bytes = QByteArray(reinterpret_cast<const char *>(packet->data), packet->size);
                // FFmpeg's AV_NOPTS_VALUE is replaced by StreamCodec::kNoTime, so units carry the
                // project's own marker for a missing time.
                unit.pts = packet->pts == AV_NOPTS_VALUE ? StreamCodec::kNoTime : packet->pts;
                unit.dts = packet->dts == AV_NOPTS_VALUE ? StreamCodec::kNoTime : packet->dts;
                unit.duration = packet->duration;
                unit.seconds = out.codec->Seconds(packet->duration);
                out.units.push_back(std::move(unit));
            }
            // Unreferencing after each read releases the packet's data before av_read_frame fills
            // the same packet again.
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&format);
    return out;
}

Decoded Decode(const QString &path) {
    Decoded out;
    AVFormatContext *format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0) {
        // A file that cannot be opened counts as one error with zero seconds decoded.
        out.errors = 1;
        return out;
    }
    const int index = avformat_find_stream_info(format, nullptr) >= 0
                          ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)
                          : -1;
    const AVCodec *decoder =
        index >= 0 ? avcodec_find_decoder(format->streams[index]->codecpar->codec_id) : nullptr;
    AVCodecContext *codec = decoder != nullptr ? avcodec_alloc_context3(decoder) : nullptr;
    // The || chain stops at the first failure, so a null context is never set up or opened; no
    // audio stream, no decoder, or a setup or open that fails all end with one error and zero
    // seconds.
    if (codec == nullptr || avcodec_parameters_to_context(codec, format->streams[index]->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
        out.errors = 1;
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        return out;
    }
    out.codecId = format->streams[index]->codecpar->codec_id;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    // Pulls every frame the decoder has ready and adds nb_samples / sample_rate for each, e.g. a
    // 1152-sample frame at 44100 Hz adds about 0.0261 s.
    const auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) >= 0) {
            out.seconds += static_cast<double>(frame->nb_samples) / frame->sample_rate;
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) {
            // A refused packet adds one error, but reading goes on, so a file that breaks partway
            // still reports the sound decoded before and after the break.
            if (avcodec_send_packet(codec, packet) < 0) {
                ++out.errors;
            }
            drain();
        }
        av_packet_unref(packet);
    }
    // A null packet puts the decoder into draining mode, so the frames it still held are counted
    // before everything is freed.
    avcodec_send_packet(codec, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return out;
}

} // namespace quarvel::testing
