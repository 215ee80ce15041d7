#pragma once

// The media reader under the stream player: opens an address, reports its progress as reader
// statuses and delivers decoded PCM samples, all on a thread of its own.

#include "player/stream/AudioOutput.h"
#include "player/stream/StreamCodec.h"
#include "player/stream/StreamCodes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

namespace quarvel {

// A stream's compressed bytes as they arrive, for recording them: Begin at each connection,
// then Bytes as read (an ICY server's metadata taken out), Container once the demuxer is known
// (its FFmpeg name in `bytes`), and Title where an ICY title arrived, in order: the title belongs
// to the bytes that follow it. A source whose bytes are not at hand (HLS, a local file) gives
// Begin and Container only. A stream a recording cannot cut into frames itself (neither MP3, AAC
// nor Ogg) also gives Codec after Container, then each audio Packet as demuxed (its data in
// `bytes`, the title playing with it in `title`), to be remuxed.
struct StreamData {
    enum class Kind { Begin, Bytes, Container, Title, Codec, Packet };
    StreamData() = default;
    StreamData(Kind kind_, QByteArray bytes_, QString title_)
        : kind(kind_)
        , bytes(std::move(bytes_))
        , title(std::move(title_)) {}

    Kind kind = Kind::Bytes;
    QByteArray bytes;
    QString title;
    std::shared_ptr<const StreamCodec> codec; // Codec
    // Packet: in the codec's time base.
    std::int64_t pts = StreamCodec::kNoTime;
    std::int64_t dts = StreamCodec::kNoTime;
    std::int64_t duration = 0;
};

class ReaderCallback {
public:
    virtual ~ReaderCallback() = default;
    // Reader thread (or, for Closed of an idle reader, the thread that called Close).
    virtual void OnStatus(ReaderStatus status, HResult result) = 0;
    // Reader thread. `pcm` is interleaved 16-bit PCM in the output's format; `time` and
    // `duration` are in 100 ns units. A failure result stops the reader.
    virtual HResult OnSample(int output, std::int64_t time, std::int64_t duration, const QByteArray &pcm) = 0;
    // Reader thread, before the first sample in a format that differs from the last one's.
    virtual void OnFormatChange(int /*output*/, const PcmFormat & /*format*/) {}
    // Reader thread: what the stream says is playing now (empty: nothing is named any more).
    virtual void OnStreamTitle(const QString & /*title*/) {}
    // Reader thread: the stream as it arrived.
    virtual void OnStreamData(const StreamData & /*data*/) {}
};

enum class MediaKind { Audio, Video, Other };

struct OutputProps {
    MediaKind kind = MediaKind::Other;
    PcmFormat format; // audio outputs only
};

class MediaReader {
public:
    virtual ~MediaReader() = default;

    // Owner thread. Starts opening; Opened follows with the result. A previous stream is closed
    // and tells nothing more. The reader keeps the callback for as long as the address's work may
    // still call it, which can be after the reader itself has gone (a call nothing interrupts).
    virtual HResult Open(const QString &address, std::shared_ptr<ReaderCallback> callback) = 0;
    // Any thread. Started follows, then samples; a network source then reports buffering.
    virtual HResult Start() = 0;
    // Any thread. Stopped follows if a stream was open; returns at once.
    virtual HResult Stop() = 0;
    // Any thread; returns at once. Closed follows (at once when called on the reader thread
    // itself; within a couple of seconds even when the reader's thread is stuck), and nothing of
    // the closed stream after it, except when nothing is open: then the result is kSFalse and
    // nothing follows.
    virtual HResult Close() = 0;

    // After Opened. "Title", "Author", "Copyright", "Duration" (100 ns units; a network stream
    // has one only when its length is known).
    // kNsEObjectNotFound when the stream does not carry the attribute.
    virtual HResult GetAttribute(const QString &name, QString *value) = 0;
    virtual int OutputCount() const = 0;
    virtual HResult GetOutputProps(int output, OutputProps *props) const = 0;
};

} // namespace quarvel
