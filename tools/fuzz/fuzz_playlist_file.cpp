// The user's playlist files (M3U, PLS, XSPF, ASX) as the player opens and imports them, and the
// M3U or PLS it writes back from what it read.
//
// Input: the first byte chooses the format, the rest is the file.

#include "player/app/PlaylistFiles.h"

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    using quarvel::playlistfile::Format;
    constexpr std::array kFormats{Format::M3u, Format::Pls, Format::Xspf, Format::Asx};
    const Format format = kFormats[data[0] % kFormats.size()];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const quarvel::playlistfile::Parsed parsed = quarvel::playlistfile::Parse(format, bytes);
    if (!parsed.entries.isEmpty()) {
        // What is written from the entries reads back as the same entries.
        for (const Format written : {Format::M3u, Format::Pls}) {
            const auto again =
                quarvel::playlistfile::Parse(written, quarvel::playlistfile::Write(written, parsed.entries));
            if (again.entries != parsed.entries) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
