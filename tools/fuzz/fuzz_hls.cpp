// HLS playlists as a server answers them: whether a playlist is a master one, and the variant the
// player chooses from it against a network base.

#include "player/stream/HlsVariant.h"
#include "player/stream/ProtocolPolicy.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    using namespace quarvel;
    if (!hls::IsMasterPlaylist(body)) {
        return 0;
    }
    const QString variant = hls::ChooseVariant(body, QStringLiteral("http://radio.test/live/master.m3u8"));
    if (!variant.isEmpty()) {
        protocol::Allowed(variant, protocol::Origin::Remote);
    }
    return 0;
}
