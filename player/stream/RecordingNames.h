#pragma once

// How a recording's file is named: from the title the status line shows, or from the station and
// the time where the stream names nothing. Pure functions; the writer thread asks the disk.

#include <QDateTime>
#include <QString>

#include <functional>

namespace quarvel::recording {

// A file name's limit in bytes of UTF-8, extension and " (n)" included.
constexpr int kMaxNameBytes = 200;

// A name that stays inside its folder: no "/", NUL or control characters (each becomes a space),
// no leading dot, trimmed, at most `maxBytes` bytes of UTF-8 cut on a character boundary. Empty
// when nothing is left.
QString SafeName(const QString &text, int maxBytes = kMaxNameBytes);

// "<station> <yyyy-MM-dd HH.mm.ss>", for a stream that names no title.
QString UntitledName(const QString &station, const QDateTime &started);

// "<base>.<ext>", or "<base> (n).<ext>" for the n-th clash, the base cut so that the whole stays
// within kMaxNameBytes.
QString FileName(const QString &base, const QString &extension, int clash);

// The first FileName that `exists` does not know, never one it knows. Empty after `maxTries`.
QString UniqueFileName(const QString &base, const QString &extension,
                       const std::function<bool(const QString &)> &exists, int maxTries = 10000);

// A station's folder name inside the recordings folder (SafeName, or "Station" when empty).
QString StationFolderName(const QString &station);

} // namespace quarvel::recording
