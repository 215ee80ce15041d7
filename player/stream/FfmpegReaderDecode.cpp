#include "player/stream/FfmpegReaderSession.h"

#include "player/stream/FfmpegReaderChannel.h"
#include "player/stream/OpenTrace.h"
#include "player/stream/PcmBudget.h"
#include "player/stream/StreamFrames.h"

namespace quarvel {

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
    TakeHeaderTitle();
    tapPackets =
        recording::ContainerForDemuxer(QByteArray(format->iformat->name)) == recording::Container::Remux;
    heldPackets.clear();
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
                guard.OnSound(Clock::now());
                OpenTrace().MarkOnce(kOpenFirstPcm, "first PCM decoded");
                *gotPcm = true;
                return 0;
            }
            continue;
        }
        if (received == AVERROR_EOF) {
            return AVERROR_EOF;
        }
        // Checked here too: a demuxer that keeps giving packets never waits where FFmpeg asks.
        if (failure != kSOk) {
            return AVERROR_EXIT;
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
        guard.OnPacket(lastData);
        OpenTrace().MarkOnce(kOpenFirstPacket, "first packet");
        resync.OnGoodRead();
        PollTitle();
        if (buffering && !reader->m_abort.load()) {
            buffering = false;
            reader->Report(ReaderStatus::BufferingStopped, kSOk);
        }
        if (packet->stream_index == audioStream) {
            TapPacket();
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
    const bool inputChanged = resampler == nullptr || frame->sample_rate != inRate ||
                              frame->format != inFormat ||
                              av_channel_layout_compare(&frame->ch_layout, &inLayout) != 0;
    if (inputChanged) {
        FlushResampler(); // what the last conversion held back plays before the new sound
    }
    // A new rate or channel count mid-stream is converted into the open device for the rest of
    // the connection: a hand-over to a second device leaves a gap while the first plays out, or a
    // click where the two overlap. Only a device that would lose something a listener hears is
    // opened anew; as the device opens in stereo at the full band, that is only the first format.
    const PcmFormat wanted = DecodeResync::OutputFormatFor(frame->sample_rate, frame->ch_layout.nb_channels);
    if (wanted != out && !DecodeResync::DeviceCarries(out, wanted)) {
        if (out.sampleRate > 0) {
            timeBase += samplesOut * 10'000'000 / out.sampleRate;
        }
        samplesOut = 0;
        out = wanted;
    }
    if (pcm::ConvertedBytes(frame->nb_samples, frame->sample_rate, out) > pcm::MaxFrameBytes(out)) {
        return false;
    }
    if (inputChanged && !MakeResampler()) {
        return false;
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
    QueuePcm(std::move(data), samples);
    return true;
}

// A resampler from the frame's format into `out`.
bool FfmpegReader::Session::MakeResampler() {
    swr_free(&resampler);
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, out.channels);
    int made =
        swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, out.sampleRate, &frame->ch_layout,
                            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    // Mono on a stereo device plays at its own level on both sides, as the sound server plays a
    // mono stream (the resampler's default would lower it by 3 dB at the switch).
    if (made >= 0 && frame->ch_layout.nb_channels == 1 && out.channels == 2) {
        const double both[] = {1.0, 1.0};
        made = swr_set_matrix(resampler, both, 1);
    }
    if (made < 0 || swr_init(resampler) < 0) {
        swr_free(&resampler);
        return false;
    }
    inRate = frame->sample_rate;
    inFormat = frame->format;
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_copy(&inLayout, &frame->ch_layout);
    return true;
}

// A resampler that changes the rate keeps the last few samples back for its filter: they are
// queued before the resampler goes, so a format change drops nothing.
void FfmpegReader::Session::FlushResampler() {
    if (resampler == nullptr || out.sampleRate <= 0) {
        return;
    }
    const int held = swr_get_out_samples(resampler, 0);
    if (held <= 0) {
        return;
    }
    QByteArray data(static_cast<qsizetype>(held) * out.channels * 2, Qt::Uninitialized);
    auto *target = reinterpret_cast<std::uint8_t *>(data.data());
    const int samples = swr_convert(resampler, &target, held, nullptr, 0);
    if (samples > 0) {
        QueuePcm(std::move(data), samples);
    }
}

void FfmpegReader::Session::QueuePcm(QByteArray data, int samples) {
    data.truncate(static_cast<qsizetype>(samples) * out.channels * 2);
    // Times in 100 ns units from the start of playback, counted in output samples.
    const std::int64_t time = timeBase + samplesOut * 10'000'000 / out.sampleRate;
    const std::int64_t duration = static_cast<std::int64_t>(samples) * 10'000'000 / out.sampleRate;
    samplesOut += samples;
    pending.push_back({time, duration, std::move(data), out});
}

} // namespace quarvel
