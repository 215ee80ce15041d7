#pragma once

// The FFmpeg side of one address FfmpegReader plays, shared by the reader's sources only; its
// methods live in FfmpegReaderSession/Open/Sniff/Decode/Metadata.cpp, one concern to a file.

#include "player/stream/DecodeResync.h"
#include "player/stream/FfmpegReader.h"
#include "player/stream/PlaylistResolver.h"
#include "player/stream/ProgressGuard.h"
#include "player/stream/ProtocolPolicy.h"

#include <QByteArray>
#include <QMap>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace quarvel {

// Everything FFmpeg: touched only by the reader thread.
struct FfmpegReader::Session {
    using Clock = std::chrono::steady_clock;

    // A source that gives no sound in this many bytes is not an audio stream.
    static constexpr std::int64_t kMaxBytesBeforeSound = std::int64_t{512} * 1024;

    struct DictionaryDeleter {
        void operator()(AVDictionary *dictionary) const { av_dict_free(&dictionary); }
    };

    static HResult FromAvError(int error);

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
    ProgressGuard guard;    // fed with the custom I/O context's bytes, the packets and the sound
    HResult failure = kSOk; // why the guard or the stall watch interrupted FFmpeg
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
    QByteArray tappedIcyBlock; // the last ICY block a recording was told of
    // A stream a recording cannot cut into frames itself gets its packets remuxed: those read
    // while opening wait here until the recording has been told the container and the codec.
    bool tapPackets = false;
    bool packetTapOpen = false;
    std::vector<StreamData> heldPackets;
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

    void Release();

    AVIOInterruptCB Interrupt() { return AVIOInterruptCB{&Session::ShouldInterrupt, this}; }
    static int ShouldInterrupt(void *opaque);
    static int ReadPrefixed(void *opaque, std::uint8_t *buffer, int size);
    std::unique_ptr<AVDictionary, DictionaryDeleter> Options(const QString &address, bool probe) const;

    HResult OpenAny(const QString &address, int depth, protocol::Origin origin);
    HResult OpenHttp(const QString &address, int depth);
    HResult OpenLocal(const QString &path, int depth);
    HResult OpenEntries(playlist::Kind kind, const QByteArray &body, const QString &base, int depth,
                        protocol::Origin origin);
    HResult OpenDemuxer(const QString &address, const AVInputFormat *demuxer, bool probe);
    HResult PrepareAudio();
    int DecodeNext(bool *gotPcm);
    bool ConvertFrame();
    bool MakeResampler();
    void FlushResampler();
    void QueuePcm(QByteArray data, int samples); // `samples` of `out` at the front of `data`
    void TakeHeaderTitle();
    void SetTitle(const QString &text);
    void PollTitle();
    // Hands bytes the demuxer reads to a recording, after the ICY title that precedes them.
    void TapRead(const std::uint8_t *buffer, int size);
    // Hands the audio packet just read to a recording that remuxes it.
    void TapPacket();
    // After the container was told: the codec, then the packets read while opening.
    void OpenPacketTap();
    // The header's attributes and what each stream is, once an address opened.
    void Describe(QMap<QString, QString> *attributes, std::vector<OutputProps> *outputs) const;
};

} // namespace quarvel
