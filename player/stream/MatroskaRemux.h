#pragma once

// One recorded file of a stream that is neither MP3, AAC nor Ogg: its packets, as the demuxer gave
// them, remuxed by FFmpeg into Matroska audio, never re-encoded. The file is written live: no
// index at the end, no size to fix, clusters of at most kClusterMs, so a file cut anywhere (a
// killed player, a full disk) plays up to its last whole cluster. The bytes come out as the
// muxer makes them, for the recording's writer thread to write. Used on one thread at a time.

#include "player/stream/RecordingRules.h"
#include "player/stream/StreamCodec.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

struct AVBSFContext;
struct AVFormatContext;
struct AVIOContext;
struct AVPacket;

namespace quarvel::recording {

class MatroskaRemux {
public:
    static constexpr int kClusterMs = 1000;

    // Starts a file of `codec`'s packets, tagged with the stream title ("Artist - Title") and
    // the station as album; `head` gets its first bytes. Null when Matroska cannot hold the codec.
    static std::unique_ptr<MatroskaRemux> Open(std::shared_ptr<const StreamCodec> codec,
                                               const QString &streamTitle, const QString &station,
                                               QByteArray *head);
    // Whether Matroska can hold the codec at all (it takes many by their WAVE format tag).
    static bool Holds(std::shared_ptr<const StreamCodec> codec);

    ~MatroskaRemux();
    MatroskaRemux(const MatroskaRemux &) = delete;
    MatroskaRemux &operator=(const MatroskaRemux &) = delete;

    // The bytes a packet adds (often none: a cluster comes out whole when it ends). Its times
    // start the file at zero and never go back; a jump forward (a stream that skipped) is closed
    // up, so the file holds what was heard, back to back.
    QByteArray Add(const Unit &unit);
    // The last cluster.
    QByteArray Finish();

private:
    explicit MatroskaRemux(std::shared_ptr<const StreamCodec> codec);
    static int Write(void *opaque, std::uint8_t *buffer, int size);
    QByteArray TakeOut();
    bool WriteHeader();
    void Mux(AVPacket *packet);

    std::shared_ptr<const StreamCodec> m_codec;
    AVFormatContext *m_format = nullptr;
    AVIOContext *m_io = nullptr;
    AVPacket *m_packet = nullptr;
    // AAC as ADTS frames (HLS segments): Matroska wants the codec's set-up instead of a header on
    // every frame, which the filter takes out; the file's header waits for its first packet.
    AVBSFContext *m_filter = nullptr;
    bool m_headerWritten = false;
    QByteArray m_out;
    std::int64_t m_origin = StreamCodec::kNoTime; // the stream time at the file's zero
    std::int64_t m_next = 0;                      // where the last packet ended, file time
    bool m_finished = false;
};

} // namespace quarvel::recording
