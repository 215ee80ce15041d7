#pragma once

// Station addresses that are playlists (ASX, PLS, M3U, XSPF, Windows Media reference files):
// recognising them by Content-Type and first bytes, and reading their entries in order.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quarvel::playlist {

enum class Kind { None, Asx, Pls, Reference, M3u, Hls, Xspf };

// Enough leading bytes to tell a playlist from a stream.
constexpr int kSniffBytes = 512;
// Playlists are small; anything longer is not read as one.
constexpr int kMaxPlaylistBytes = 512 * 1024;

// Whether the Content-Type alone may hide a playlist, so the first bytes must be looked at.
bool MayBePlaylist(const QByteArray &contentType);
// `head` is the start of the body (up to kSniffBytes). An ASF header is never a playlist, even
// when served as video/x-ms-asf like an ASX file, and no binary data is, whatever its type says.
Kind Detect(const QByteArray &contentType, const QByteArray &head);
// The entries in playing order, relative addresses resolved against `base`.
QStringList Entries(Kind kind, const QByteArray &body, const QString &base);
// The addresses to try for one entry: mms:// becomes mmsh://, then mmst://.
QStringList AddressCandidates(const QString &entry);
// The demuxer for a stream's Content-Type, or empty when it must be probed.
QByteArray DemuxerForContentType(const QByteArray &contentType);

} // namespace quarvel::playlist
