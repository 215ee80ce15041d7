#include "StationSchema.h"

#include "StationDbTexts.h"

#include <sqlcipher/sqlite3.h>

namespace quarvel::schema {

const std::array<TableLayout, 5> kTables = {{
    {"Radio", kRadioColumns},
    {"Playlist", {"RadioID", "PlaylistID"}},
    {"DBVersion", {"DBVersionNo"}},
    {"Country", {"CountryID", "CountryName"}},
    {"Genre", {"GenreID", "GenreName"}},
}};

// Text columns are TEXT without a length: the program reads values of any length whole.
// Booleans are integers 0/1. RadioID is the rowid, so the engine assigns it.
const char *const kCreateTablesSql = R"sql(
Create Table [Radio] (
    RadioID Integer Primary Key AutoIncrement,
    [Station Name] Text Not Null Default '',
    Frequency Text Not Null Default '',
    GenreOne Text Not Null Default '',
    GenreTwo Text Not Null Default '',
    GenreThree Text Not Null Default '',
    StationURL Text Not Null Default '',
    StreamURL Text Not Null Default '',
    StreamFormat Text Not Null Default '',
    City Text Not Null Default '',
    State Text Not Null Default '',
    Country Text Not Null Default '',
    Active Integer Not Null Default 0,
    LanguageOne Text Not Null Default '',
    LanguageTwo Text Not Null Default '',
    Playlist Integer Not Null Default 0,
    Comments Text Not Null Default '',
    Ranking Integer Not Null Default 0,
    Popularity Text Not Null Default '',
    ReserveOne Text Not Null Default '',
    ReserveTwo Text Not Null Default '',
    ReserveThree Integer Not Null Default 0);
Create Table [Playlist] (RadioID Integer Not Null, PlaylistID Integer Not Null);
Create Table [DBVersion] (DBVersionNo Integer Not Null);
Create Table [Country] (CountryID Integer Primary Key, CountryName Text Not Null);
Create Table [Genre] (GenreID Integer Primary Key, GenreName Text Not Null);
)sql";

// One column per index: rows with equal keys follow in rowid order, so a search through an index
// still returns its rows in table order. (A second column, such as StreamFormat, would reorder
// them.)
const char *const kCreateIndexesSql = R"sql(
Create Index [RadioByCountry] On [Radio] (Country);
Create Index [RadioByGenre] On [Radio] (GenreOne);
Create Index [RadioByState] On [Radio] (State);
)sql";

int Key(sqlite3 *db) {
    const QByteArray password = text::kDatabasePassword.toUtf8();
    return sqlite3_key(db, password.constData(), static_cast<int>(password.size()));
}

QString ErrorText(sqlite3 *db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace quarvel::schema
