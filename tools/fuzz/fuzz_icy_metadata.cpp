// The titles a stream carries: one raw ICY metadata block as a server interleaves it with the
// audio, and the undeclared text of tags, as the reader decodes them.

#include "player/stream/IcyMetadata.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray block(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    using namespace quarvel;
    const std::optional<QString> title = icy::StreamTitle(block);
    // A tag's artist and title fields: the block split where a NUL would end the first.
    const qsizetype split = block.indexOf('\0');
    const QString artist = icy::DecodeText(split < 0 ? block : block.left(split));
    const QString rest = icy::DecodeText(split < 0 ? QByteArray() : block.mid(split + 1));
    icy::JoinArtistTitle(artist, title.value_or(rest));
    return 0;
}
