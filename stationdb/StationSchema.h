#pragma once

// The layout of a station database file, shared by the reader (StationDatabase) and the writer
// (CatalogueWriter): the five tables with their columns in binding order, and how a connection is
// keyed. Internal to stationdb/.

#include <QString>

#include <array>

struct sqlite3;

namespace quarvel::schema {

inline constexpr std::array<const char *, 22> kRadioColumns = {
    "RadioID",    "Station Name", "Frequency",    "GenreOne",    "GenreTwo", "GenreThree",
    "StationURL", "StreamURL",    "StreamFormat", "City",        "State",    "Country",
    "Active",     "LanguageOne",  "LanguageTwo",  "Playlist",    "Comments", "Ranking",
    "Popularity", "ReserveOne",   "ReserveTwo",   "ReserveThree"};

struct TableLayout {
    const char *name;
    std::array<const char *, 22> columns; // unused tail entries are null
};

// Every table a station database must hold, with its columns in binding order.
extern const std::array<TableLayout, 5> kTables;

// Creates the five tables in an empty database.
extern const char *const kCreateTablesSql;
// The indexes the searches and lookups use; created once the rows are in.
extern const char *const kCreateIndexesSql;

// Keys a freshly opened connection with the database password. The key is checked by the first
// statement that reads the file, not here.
int Key(sqlite3 *db);

// The engine's description of the last failure on this connection.
QString ErrorText(sqlite3 *db);

} // namespace quarvel::schema
