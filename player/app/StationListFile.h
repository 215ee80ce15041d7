#pragma once

// Station lists exported from radio-browser.info, as JSON (an array of station objects) or CSV
// (a header row naming the same fields). Pure logic: bytes in, station records out, each marked
// as the user's own. The database part is StationImport.

#include "PlaylistFiles.h"

#include "stationdb/CRadioSet.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quarvel::stationlist {

enum class Format { Json, Csv };

// What the database knows, to turn tags and country codes into its own names.
struct Lookups {
    QStringList genres;    // Genre table, in its spelling
    QStringList countries; // Country table
};

struct Parsed {
    QList<CRadioSet> stations; // in file order, no address twice
    QList<int> numbers;        // each station's 1-based place in the file
    QList<playlistfile::Skipped> skipped;
    QString error; // not empty: the whole file was refused and stations is empty
};

// By the name's ending: .json or .csv.
std::optional<Format> FormatOf(const QString &path);

// Reads the file's bytes. Name, address (url_resolved, else url), homepage, up to three tags that
// name a known genre (else " None Defined"), country by countrycode, state and language; format
// "WMP" (the finder lists only those), active, not on the playlist, marked as the user's own, with
// the directory's stationuuid kept (UserStation.h).
Parsed Parse(Format format, const QByteArray &bytes, const Lookups &lookups);

// One station object as the directory answers it, taken as Parse takes a file's entry; none when
// its address cannot be kept.
std::optional<CRadioSet> FromEntry(const QJsonObject &entry, const Lookups &lookups);

} // namespace quarvel::stationlist
