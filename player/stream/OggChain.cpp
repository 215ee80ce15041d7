/*
 * Splits each Ogg page into packets by its lacing values until the first audio page, keeping the
 * header pages' bytes, reading the sample rate from the Vorbis, Opus or FLAC identification header
 * and an artist and title from the comment header. SecondsOf then turns granule positions into
 * seconds with that rate and the last granule it saw.
 */
#include "player/stream/OggChain.h"

#include "player/stream/IcyMetadata.h"

namespace quarvel::recording {

namespace {

// Reads a little-endian 32-bit value by shifting bytes in from the highest (at+3) down, so bytes
// 10 00 00 00 give 16; the caller must already know that four bytes exist.
std::uint32_t Le32(const QByteArray &bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    }
    return value;
}

constexpr int kPageHeaderBytes = 27;
constexpr int kOpusRate = 48000;

} // namespace

bool OggChain::AddPage(const Frame &page) {
    if (m_headersDone) {
        return false;
    }
    // Header pages end no audio packet: their granule position is 0 (or -1 within a long one).
    if (m_packets > 0 && page.oggGranule > 0) {
        // From here on every call returns false at once, and this first audio page is not added to
        // the header bytes.
        m_headersDone = true;
        return false;
    }
    m_headerBytes.append(page.bytes);
    const QByteArray &bytes = page.bytes;
    // Byte 26 counts the lacing values in the segment table that begins at byte 27; the packet
    // data follows that table.
    const int segments = static_cast<std::uint8_t>(bytes.at(26));
    qsizetype at = kPageHeaderBytes + segments;
    for (int i = 0; i < segments; ++i) {
        const int lace = static_cast<std::uint8_t>(bytes.at(kPageHeaderBytes + i));
        m_partial.append(bytes.mid(at, lace));
        at += lace;
        // A lacing value of 255 continues the packet, so laces 255 and 30 make one 285-byte
        // packet; a packet still open at the page's end waits in m_partial for the next page.
        if (lace < 255) {
            TakePacket(m_partial);
            m_partial.clear();
        }
    }
    return true;
}

void OggChain::TakePacket(const QByteArray &packet) {
    // Counting packets lets AddPage apply its granule test only once a header packet has been
    // seen.
    ++m_packets;
    if (packet.startsWith("\x01vorbis") && packet.size() >= 16) {
        // The Vorbis identification header holds the rate as a little-endian value at byte 12,
        // hence the 16-byte minimum.
        m_rate = static_cast<int>(Le32(packet, 12));
    } else if (packet.startsWith("OpusHead")) {
        m_opus = true;
        // Opus granule positions always count at 48 kHz, whatever input rate the header names.
        m_rate = kOpusRate;
    } else if (packet.startsWith("\x7F"
                                 "FLAC") &&
               packet.size() >= 30) {
        // STREAMINFO follows the mapping header: the rate is its 20 bits after 10 bytes.
        const qsizetype info = 17;
        const auto byte = [&](qsizetype i) {
            return static_cast<std::uint32_t>(static_cast<std::uint8_t>(packet.at(i)));
        };
        m_rate = static_cast<int>(byte(info + 10) << 12 | byte(info + 11) << 4 | byte(info + 12) >> 4);
    } else if (packet.startsWith("\x03vorbis")) {
        // The comment list starts after the type byte and "vorbis" (7 bytes), after "OpusTags"
        // (8), or after FLAC's 4-byte block header.
        TakeComments(packet, 7);
    } else if (packet.startsWith("OpusTags")) {
        TakeComments(packet, 8);
    } else if (!packet.isEmpty() && (static_cast<std::uint8_t>(packet.at(0)) & 0x7F) == 4) {
        TakeComments(packet, 4); // FLAC's VORBIS_COMMENT block
    }
}

// A Vorbis comment list: vendor, count, then "KEY=value" entries, each with a 32-bit length.
void OggChain::TakeComments(const QByteArray &bytes, qsizetype at) {
    // Keeps every length taken from the stream from leading a read past the packet's end.
    const auto fits = [&](qsizetype pos, qsizetype length) {
        return pos >= 0 && length >= 0 && pos + length <= bytes.size();
    };
    if (!fits(at, 4)) {
        return;
    }
    // Skips the vendor string: its 32-bit length, then that many bytes.
    at += 4 + Le32(bytes, at);
    if (!fits(at, 4)) {
        return;
    }
    const std::uint32_t count = Le32(bytes, at);
    at += 4;
    QString artist;
    QString title;
    // Stops at the stated count or when too few bytes remain for another length; an entry running
    // past the end returns before m_title is set.
    for (std::uint32_t i = 0; i < count && fits(at, 4); ++i) {
        const qsizetype length = Le32(bytes, at);
        at += 4;
        if (!fits(at, length)) {
            return;
        }
        const QByteArray entry = bytes.mid(at, length);
        at += length;
        const qsizetype equals = entry.indexOf('=');
        // Keys are compared in upper case, so "Title" matches, and only the first ARTIST and the
        // first TITLE count.
        const QByteArray key = entry.left(equals).toUpper();
        if (key == "ARTIST" && artist.isEmpty()) {
            artist = icy::DecodeText(entry.mid(equals + 1));
        } else if (key == "TITLE" && title.isEmpty()) {
            title = icy::DecodeText(entry.mid(equals + 1));
        }
    }
    m_title = icy::JoinArtistTitle(artist, title);
}

double OggChain::SecondsOf(const Frame &page) {
    // A granule of -1 (no packet ends on the page) or an unknown rate adds no time and leaves the
    // last granule as it was.
    if (page.oggGranule < 0 || m_rate <= 0) {
        return 0;
    }
    const std::int64_t from = m_lastGranule;
    m_lastGranule = page.oggGranule;
    // From 48000 to 96000 at 48 kHz gives 1 second; a step backwards gives 0 but still becomes the
    // new base.
    return page.oggGranule > from ? static_cast<double>(page.oggGranule - from) / m_rate : 0;
}

} // namespace quarvel::recording
