// The playlist resolver on arbitrary answers: recognising a playlist from a Content-Type and the
// first bytes, and reading its entries against a network and a local base.
//
// Input: the first line is the Content-Type, the rest is the body.

#include "player/stream/PlaylistResolver.h"
#include "player/stream/ProtocolPolicy.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray contentType = newline < 0 ? QByteArray() : input.left(newline);
    const QByteArray body = newline < 0 ? input : input.mid(newline + 1);

    using namespace quarvel;
    playlist::MayBePlaylist(contentType);
    playlist::DemuxerForContentType(contentType);
    const playlist::Kind detected = playlist::Detect(contentType, body.left(playlist::kSniffBytes));
    for (const playlist::Kind kind : {detected, playlist::Kind::Asx, playlist::Kind::Pls, playlist::Kind::M3u,
                                      playlist::Kind::Xspf, playlist::Kind::Reference}) {
        for (const char *base : {"http://radio.test/lists/a.pls", "/music/lists/a.m3u"}) {
            for (const QString &entry : playlist::Entries(kind, body, QString::fromLatin1(base))) {
                for (const QString &candidate : playlist::AddressCandidates(entry)) {
                    protocol::Allowed(candidate, protocol::Origin::Remote);
                    protocol::Whitelist(candidate);
                }
            }
        }
    }
    return 0;
}
