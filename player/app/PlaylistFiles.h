#pragma once

// Playlist files the user imports and exports: M3U (extended, with #EXTINF names), PLS, XSPF,
// and ASX for reading. Pure logic over bytes; the dialogs read and write the files.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quarvel::playlistfile {

enum class Format { M3u, Pls, Xspf, Asx };

struct Entry {
    QString name; // may be empty
    QString address;

    bool operator==(const Entry &) const = default;
};

// An entry left out, with the reason the user is told. number: its 1-based place in the file.
struct Skipped {
    int number = 0;
    QString reason;
};

struct Parsed {
    QList<Entry> entries; // usable entries in file order
    QList<int> numbers;   // each usable entry's 1-based place in the file
    QList<Skipped> skipped;
    QString error; // not empty: the file as a whole was refused and entries is empty
};

// By the name's ending (.m3u, .m3u8, .pls, .xspf, .asx), for a path or an address.
std::optional<Format> FormatOf(const QString &pathOrAddress);

// Reads a file's bytes. Entries without an address, with a relative or local one, or with a
// scheme other than http, https or mms are skipped with their reason; names are cut to the
// station field's length.
Parsed Parse(Format format, const QByteArray &bytes);

// Writes the entries in order as UTF-8. ASX is read only: M3U is written for it.
QByteArray Write(Format format, const QList<Entry> &entries);

} // namespace quarvel::playlistfile
