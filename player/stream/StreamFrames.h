#pragma once

// Cuts a compressed stream's bytes into the pieces a recording is made of, so that every file
// starts and ends on a boundary a player can decode from: MP3 frames, ADTS (AAC) frames, Ogg
// pages. Bytes that do not belong to a frame (a stream's leading ID3 tag, damage) are skipped.
// Pure: bytes in, pieces out.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace quarvel::recording {

// Remux: anything else, whose packets are remuxed into Matroska (MatroskaRemux).
enum class Container { Unknown, Mp3, Adts, Ogg, Remux };

// The container of a stream by the name of FFmpeg's demuxer that opened it.
Container ContainerForDemuxer(const QByteArray &demuxerName);

struct Frame {
    QByteArray bytes;
    std::int64_t offset = 0; // of its first byte, counted from the first byte fed
    double seconds = 0;      // MP3 and ADTS; an Ogg page's length needs its chain (OggChain)
    // MP3 and ADTS: what a frame of the same format shares (version, layer, rate, profile); a
    // change is a new format.
    std::uint32_t format = 0;
    // Ogg pages only.
    bool oggFirstOfChain = false; // the beginning-of-stream flag
    std::int64_t oggGranule = -1; // -1: no packet ends on the page
    std::uint32_t oggSerial = 0;
};

class StreamFrames {
public:
    explicit StreamFrames(Container container)
        : m_container(container) {}

    void Feed(const QByteArray &bytes);
    // The next whole frame, or nullopt until more bytes come.
    std::optional<Frame> Next();
    // Bytes fed so far.
    std::int64_t Fed() const { return m_base + m_buffer.size(); }

private:
    struct Header {
        int length = 0;
        double seconds = 0;
        std::uint32_t kind = 0; // what the next frame's header must agree with
    };
    std::optional<Header> HeaderAt(qsizetype at) const;
    void Drop(qsizetype count);

    Container m_container;
    QByteArray m_buffer;
    std::int64_t m_base = 0;      // offset of m_buffer's first byte
    std::uint32_t m_lastKind = 0; // of the last frame taken
};

} // namespace quarvel::recording
