#pragma once

// HLS master playlists: which variant a radio player fetches. Only that variant's playlist and
// segments are asked for; the others are never touched.

#include <QByteArray>
#include <QString>

namespace quarvel::hls {

// Whether the playlist lists variants (#EXT-X-STREAM-INF) rather than segments.
bool IsMasterPlaylist(const QByteArray &body);
// The address of the variant to play, resolved against `base`: the one with the highest
// BANDWIDTH among those that carry no video, else among all. Empty when none is listed.
QString ChooseVariant(const QByteArray &body, const QString &base);

} // namespace quarvel::hls
