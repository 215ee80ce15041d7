/*
 * Cuts a byte stream of MP3, ADTS or Ogg into whole frames or pages. Feed appends to a buffer.
 * Next skips to the next possible sync byte and parses the header there with HeaderAt. For MP3 and
 * ADTS it accepts a header only when a valid header follows where that frame ends. Drop removes
 * bytes from the front and advances m_base, so each frame's offset counts from the start of the
 * whole stream. Remux and Unknown containers yield no frames.
 */
#include "player/stream/StreamFrames.h"

#include <array>

namespace quarvel::recording {

namespace {

// Reads the byte as unsigned, so the comparisons with 0xFF and the shifts do not depend on whether
// char is signed.
std::uint8_t At(const QByteArray &bytes, qsizetype at) {
    return static_cast<std::uint8_t>(bytes.at(at));
}

// kbit/s by [MPEG-1?][layer 1..3][index].
constexpr std::array<std::array<std::array<int, 15>, 3>, 2> kMp3Bitrates{{
    {{{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}},
    {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}}},
}};
constexpr std::array<int, 3> kMp3Rates{44100, 48000, 32000};
constexpr std::array<int, 13> kAdtsRates{96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                         22050, 16000, 12000, 11025, 8000,  7350};
constexpr int kOggHeaderBytes = 27;

} // namespace

Container ContainerForDemuxer(const QByteArray &demuxerName) {
    if (demuxerName == "mp3") {
        return Container::Mp3;
    }
    if (demuxerName == "aac") {
        return Container::Adts;
    }
    if (demuxerName == "ogg") {
        return Container::Ogg;
    }
    // Any other non-empty demuxer name means Remux; only an empty name means Unknown.
    return demuxerName.isEmpty() ? Container::Unknown : Container::Remux;
}

void StreamFrames::Feed(const QByteArray &bytes) {
    m_buffer.append(bytes);
}

void StreamFrames::Drop(qsizetype count) {
    m_buffer.remove(0, count);
    m_base += count;
}

std::optional<StreamFrames::Header> StreamFrames::HeaderAt(qsizetype at) const {
    const qsizetype left = m_buffer.size() - at;
    if (m_container == Container::Mp3 && left >= 4) {
        const std::uint8_t b1 = At(m_buffer, at + 1);
        const std::uint8_t b2 = At(m_buffer, at + 2);
        const int version = (b1 >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
        // A layer field of 0 gives 4, which the check below rejects.
        const int layer = 4 - ((b1 >> 1) & 3);
        const int bitrateIndex = b2 >> 4;
        const int rateIndex = (b2 >> 2) & 3;
        // Rejects a missing sync, the reserved version and layer, the free and invalid bitrate
        // indexes, and the reserved rate index.
        if (At(m_buffer, at) != 0xFF || (b1 & 0xE0) != 0xE0 || version == 1 || layer == 4 ||
            bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            return std::nullopt;
        }
        const bool mpeg1 = version == 3;
        // The rate is halved for version 2 and quartered for version 2.5: rate index 0 under
        // version 2 gives 22050.
        const int rate = kMp3Rates.at(static_cast<std::size_t>(rateIndex)) >> (mpeg1          ? 0
                                                                               : version == 2 ? 1
                                                                                              : 2);
        const int bitrate = kMp3Bitrates.at(mpeg1 ? 1 : 0)
                                .at(static_cast<std::size_t>(layer - 1))
                                .at(static_cast<std::size_t>(bitrateIndex)) *
                            1000;
        const int padding = (b2 >> 1) & 1;
        Header header;
        int samples = 1152;
        if (layer == 1) {
            // Example for the general case below: MPEG-1 layer 3 at index 9 is 128 kbit/s, and 144
            // * 128000 / 44100 with no padding gives a 417-byte frame.
            header.length = (12 * bitrate / rate + padding) * 4;
            samples = 384;
        } else if (layer == 3 && !mpeg1) {
            header.length = 72 * bitrate / rate + padding;
            samples = 576;
        } else {
            header.length = 144 * bitrate / rate + padding;
        }
        header.seconds = static_cast<double>(samples) / rate;
        // The kind keeps the sync, version and layer bits and the rate index, and leaves out the
        // protection, bitrate and padding bits, so frames that differ only in bitrate still match.
        header.kind = (b1 & 0xFEu) << 8 | (b2 & 0x0Cu);
        return header;
    }
    if (m_container == Container::Adts && left >= 7) {
        const std::uint8_t b1 = At(m_buffer, at + 1);
        const std::uint8_t b2 = At(m_buffer, at + 2);
        const int rateIndex = (b2 >> 2) & 0xF;
        // The 13-bit frame length spans bytes 3 to 5 and includes the 7-byte header.
        const int length =
            (At(m_buffer, at + 3) & 3) << 11 | At(m_buffer, at + 4) << 3 | At(m_buffer, at + 5) >> 5;
        // Requires the sync bits and zero layer bits, a listed rate, and a length that covers at
        // least the header.
        if (At(m_buffer, at) != 0xFF || (b1 & 0xF6) != 0xF0 || rateIndex >= 13 || length < 7) {
            return std::nullopt;
        }
        Header header;
        header.length = length;
        // Each raw data block is 1024 samples: one block at 44100 Hz lasts about 0.023 s.
        header.seconds =
            1024.0 * ((At(m_buffer, at + 6) & 3) + 1) / kAdtsRates.at(static_cast<std::size_t>(rateIndex));
        // Keeps the header bits of byte 1 except protection, plus byte 2's profile and rate index.
        header.kind = static_cast<std::uint32_t>(b1 & 0xFEu) << 8 | (b2 & 0xFCu);
        return header;
    }
    if (m_container == Container::Ogg && left >= kOggHeaderBytes) {
        if (!m_buffer.mid(at, 4).startsWith("OggS") || At(m_buffer, at + 4) != 0) {
            return std::nullopt;
        }
        const int segments = At(m_buffer, at + 26);
        if (left < kOggHeaderBytes + segments) {
            // A header of length 0 tells Next to wait for more bytes.
            return Header{}; // a page whose length is not known yet
        }
        Header header;
        // Example: two segment bytes of 255 and 10 give 27 + 2 + 265 = 294 bytes.
        header.length = kOggHeaderBytes + segments;
        for (int i = 0; i < segments; ++i) {
            header.length += At(m_buffer, at + kOggHeaderBytes + i);
        }
        return header;
    }
    return std::nullopt;
}

std::optional<Frame> StreamFrames::Next() {
    for (;;) {
        qsizetype start = 0;
        const char first = m_container == Container::Ogg ? 'O' : '\xFF';
        while (start < m_buffer.size() && m_buffer.at(start) != first) {
            ++start;
        }
        // Bytes before the sync character are dropped, and m_base advances by their count.
        Drop(start);
        const int needed = m_container == Container::Ogg    ? kOggHeaderBytes
                           : m_container == Container::Adts ? 7
                                                            : 4;
        if (m_container == Container::Unknown || m_container == Container::Remux ||
            m_buffer.size() < needed) {
            return std::nullopt;
        }
        const std::optional<Header> header = HeaderAt(0);
        if (!header) {
            // A false sync costs one byte before the scan starts again.
            Drop(1);
            continue;
        }
        if (header->length == 0 || m_buffer.size() < header->length) {
            return std::nullopt; // wait for the rest
        }
        // A frame is taken as one when the next one of its format follows where its header says
        // (once in step, any next header will do: the format may change there); Ogg pages carry
        // their capture pattern, which is check enough.
        if (m_container != Container::Ogg) {
            // The bytes of the next header must be present as well, so the last frame in the
            // buffer waits until more data arrives.
            if (m_buffer.size() < header->length + needed) {
                return std::nullopt;
            }
            const std::optional<Header> next = HeaderAt(header->length);
            if (!next || (next->kind != header->kind && header->kind != m_lastKind)) {
                Drop(1);
                continue;
            }
        }
        Frame frame;
        frame.bytes = m_buffer.left(header->length);
        frame.offset = m_base;
        frame.seconds = header->seconds;
        frame.format = header->kind;
        m_lastKind = header->kind;
        if (m_container == Container::Ogg) {
            // The header-type flag 0x02 marks the first page of a logical stream.
            frame.oggFirstOfChain = (At(m_buffer, 5) & 0x02) != 0;
            std::uint64_t granule = 0;
            // The granule position is bytes 6 to 13, little-endian, built here from the top byte
            // down.
            for (int i = 7; i >= 0; --i) {
                granule = granule << 8 | At(m_buffer, 6 + i);
            }
            frame.oggGranule = static_cast<std::int64_t>(granule);
            // The serial number is bytes 14 to 17, little-endian.
            for (int i = 3; i >= 0; --i) {
                frame.oggSerial = frame.oggSerial << 8 | At(m_buffer, 14 + i);
            }
        }
        Drop(header->length);
        return frame;
    }
}

} // namespace quarvel::recording
