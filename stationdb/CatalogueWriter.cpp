/*
 * Builds a station database in a side file named after the target with .partial appended, then
 * swaps it into place. Create opens that file, applies the key, turns journaling off, opens one
 * transaction and creates the tables; the Add methods reuse five prepared insert statements;
 * Finish builds indexes, commits, closes and renames. Every failure records its text through Fail,
 * and Abandon, which Create and the destructor also run, finalizes the statements, closes the
 * connection and deletes the side file.
 */
#include "CatalogueWriter.h"

#include "StationSchema.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>

namespace quarvel {

namespace {

// RadioID is bound only when nonzero; left unbound it is NULL, which lets the engine number the
// row. The column order here fixes the positions AddStation binds.
const char *const kInsertStation =
    "Insert Into [Radio] (RadioID, [Station Name], Frequency, GenreOne, GenreTwo, GenreThree, StationURL, "
    "StreamURL, StreamFormat, City, State, Country, Active, LanguageOne, LanguageTwo, Playlist, Comments, "
    "Ranking, Popularity, ReserveOne, ReserveTwo, ReserveThree) "
    "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *const kInsertCountry = "Insert Into [Country] (CountryName) Values (?)";
const char *const kInsertGenre = "Insert Into [Genre] (GenreName) Values (?)";
const char *const kInsertPlaylist = "Insert Into [Playlist] (RadioID, PlaylistID) Values (?, ?)";
const char *const kInsertVersion = "Insert Into [DBVersion] (DBVersionNo) Values (?)";

// SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because utf8 is destroyed when
// this function returns, before the statement is stepped.
void BindText(sqlite3_stmt *statement, int position, const QString &value) {
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(statement, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

CatalogueWriter::CatalogueWriter() = default;

CatalogueWriter::~CatalogueWriter() {
    Abandon();
}

bool CatalogueWriter::Create(const QString &path) {
    // Runs first so that a second Create drops any unfinished file and statements from the first.
    Abandon();
    m_path = path;
    m_partialPath = path + QStringLiteral(".partial");
    // A stale side file from an earlier run is removed so the new database starts empty.
    QFile::remove(m_partialPath);
    if (sqlite3_open_v2(m_partialPath.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        return Fail();
    }
    // The key must be set before anything reads or writes the file. The trailing Begin opens the
    // single transaction that Finish commits; with the journal off nothing can be rolled back, but
    // the side file is deleted on failure instead of renamed.
    if (schema::Key(m_db) != SQLITE_OK ||
        sqlite3_exec(m_db, "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = OFF; Begin", nullptr,
                     nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, schema::kCreateTablesSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Fail();
    }
    // The first prepare that fails stops the chain, leaving it and every later pointer null; an
    // Add whose statement is null returns false, and Finish checks m_insertVersion, which stays
    // null whenever any prepare failed.
    return Prepare(&m_insertStation, kInsertStation) && Prepare(&m_insertCountry, kInsertCountry) &&
           Prepare(&m_insertGenre, kInsertGenre) && Prepare(&m_insertPlaylist, kInsertPlaylist) &&
           Prepare(&m_insertVersion, kInsertVersion);
}

bool CatalogueWriter::Prepare(sqlite3_stmt **statement, const char *sql) {
    // Fail always returns false, so the expression is false on failure and the error text is
    // recorded on the way.
    return sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr) == SQLITE_OK || Fail();
}

bool CatalogueWriter::Fail() {
    // sqlite3_open_v2 leaves the handle null only when it cannot allocate one, hence the fixed
    // text; otherwise the engine's own message is used.
    m_error = m_db ? schema::ErrorText(m_db) : QStringLiteral("out of memory");
    return false;
}

namespace {

// Resetting and clearing after every step readies the statement for the next row and stops a value
// from one row carrying into the next, which matters for AddStation, where RadioID is bound only
// when nonzero.
bool StepOnce(sqlite3_stmt *statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // An insert that completes ends with SQLITE_DONE; anything else, such as a constraint failure,
    // counts as failure.
    return rc == SQLITE_DONE;
}

} // namespace

bool CatalogueWriter::AddCountry(const QString &name) {
    if (!m_insertCountry) {
        return false;
    }
    BindText(m_insertCountry, 1, name);
    return StepOnce(m_insertCountry) || Fail();
}

bool CatalogueWriter::AddGenre(const QString &name) {
    if (!m_insertGenre) {
        return false;
    }
    BindText(m_insertGenre, 1, name);
    return StepOnce(m_insertGenre) || Fail();
}

bool CatalogueWriter::AddStation(const CRadioSet &station) {
    sqlite3_stmt *statement = m_insertStation;
    if (!statement) {
        return false;
    }
    if (station.RadioID != 0) {
        sqlite3_bind_int(statement, 1, station.RadioID);
    }
    // Positions follow kInsertStation: 2 to 12 are the eleven texts in the loop, 13 is Active, and
    // the rest continue up to 22 for ReserveThree.
    int position = 2;
    for (const QString *value :
         {&station.StationName, &station.Frequency, &station.GenreOne, &station.GenreTwo, &station.GenreThree,
          &station.StationURL, &station.StreamURL, &station.StreamFormat, &station.City, &station.State,
          &station.Country}) {
        BindText(statement, position++, *value);
    }
    sqlite3_bind_int(statement, position++, station.Active);
    BindText(statement, position++, station.LanguageOne);
    BindText(statement, position++, station.LanguageTwo);
    sqlite3_bind_int(statement, position++, station.Playlist);
    BindText(statement, position++, station.Comments);
    sqlite3_bind_int(statement, position++, station.Ranking);
    BindText(statement, position++, station.Popularity);
    BindText(statement, position++, station.ReserveOne);
    BindText(statement, position++, station.ReserveTwo);
    sqlite3_bind_int(statement, position++, station.ReserveThree);
    return StepOnce(statement) || Fail();
}

bool CatalogueWriter::AddPlaylistEntry(const CPlaylistSet &entry) {
    if (!m_insertPlaylist) {
        return false;
    }
    sqlite3_bind_int(m_insertPlaylist, 1, entry.RadioID);
    sqlite3_bind_int(m_insertPlaylist, 2, entry.PlaylistID);
    return StepOnce(m_insertPlaylist) || Fail();
}

bool CatalogueWriter::AddVersion(qint32 version) {
    if (!m_insertVersion) {
        return false;
    }
    sqlite3_bind_int(m_insertVersion, 1, version);
    return StepOnce(m_insertVersion) || Fail();
}

// Runs inside the open transaction like the inserts, so its changes are committed or dropped with
// them.
bool CatalogueWriter::Execute(const QString &sql) {
    if (!m_db) {
        return false;
    }
    return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
}

bool CatalogueWriter::Finish() {
    // m_insertVersion is the last statement prepared and is nulled by Finish, so a non-null value
    // means Create fully succeeded and Finish has not run.
    if (!m_insertVersion) {
        return false;
    }
    // Indexes are built after all rows are in, still inside the same transaction.
    if (sqlite3_exec(m_db, schema::kCreateIndexesSql, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, "Commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail();
        Abandon();
        return false;
    }
    // Statements must be finalized before sqlite3_close, which refuses to close a connection that
    // still holds any.
    for (sqlite3_stmt *statement :
         {m_insertStation, m_insertCountry, m_insertGenre, m_insertPlaylist, m_insertVersion}) {
        sqlite3_finalize(statement);
    }
    m_insertStation = m_insertCountry = m_insertGenre = m_insertPlaylist = m_insertVersion = nullptr;
    if (sqlite3_close(m_db) != SQLITE_OK) {
        Fail();
        Abandon();
        return false;
    }
    m_db = nullptr;
    // The old file is removed first because QFile::rename does not overwrite an existing target.
    QFile::remove(m_path);
    if (!QFile::rename(m_partialPath, m_path)) {
        m_error = QStringLiteral("cannot rename ") + m_partialPath + QStringLiteral(" to ") + m_path;
        // After a failed rename the finished side file is deleted too, so neither name holds the
        // new catalogue.
        QFile::remove(m_partialPath);
        return false;
    }
    // Cleared so a later Abandon, from the destructor or the next Create, has no side file left to
    // remove.
    m_partialPath.clear();
    return true;
}

void CatalogueWriter::Abandon() {
    for (sqlite3_stmt *statement :
         {m_insertStation, m_insertCountry, m_insertGenre, m_insertPlaylist, m_insertVersion}) {
        sqlite3_finalize(statement);
    }
    m_insertStation = m_insertCountry = m_insertGenre = m_insertPlaylist = m_insertVersion = nullptr;
    if (m_db) {
        // close_v2 does not fail on a busy connection; it defers the release until outstanding
        // statements are done.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    if (!m_partialPath.isEmpty()) {
        QFile::remove(m_partialPath);
        m_partialPath.clear();
    }
}

} // namespace quarvel
