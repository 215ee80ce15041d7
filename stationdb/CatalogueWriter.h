#pragma once

// Writes a new station database file: the keyed file with the five tables, filled in one
// transaction and moved into place only when complete, so a half-written catalogue is never found
// under the final name. Used by the catalogue build tools and by tests that need a fixture file.

#include "stationdb/CPlaylistSet.h"
#include "stationdb/CRadioSet.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace quarvel {

class CatalogueWriter {
public:
    CatalogueWriter();
    ~CatalogueWriter(); // abandons an unfinished file
    CatalogueWriter(const CatalogueWriter &) = delete;
    CatalogueWriter &operator=(const CatalogueWriter &) = delete;

    // Starts a new file that will replace `path` when Finish succeeds.
    bool Create(const QString &path);

    bool AddCountry(const QString &name);
    bool AddGenre(const QString &name);
    // A RadioID of 0 lets the engine number the station; any other value is kept.
    bool AddStation(const CRadioSet &station);
    bool AddPlaylistEntry(const CPlaylistSet &entry);
    bool AddVersion(qint32 version);
    // Any other statement, for tests that need an unusual file (triggers, odd values).
    bool Execute(const QString &sql);

    // Indexes, commits, closes and renames the file into place.
    bool Finish();

    // The engine's (or the file system's) description of the last failure.
    QString ErrorText() const { return m_error; }

private:
    bool Prepare(sqlite3_stmt **statement, const char *sql);
    bool Fail();
    void Abandon();

    QString m_path;
    QString m_partialPath;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insertStation = nullptr;
    sqlite3_stmt *m_insertCountry = nullptr;
    sqlite3_stmt *m_insertGenre = nullptr;
    sqlite3_stmt *m_insertPlaylist = nullptr;
    sqlite3_stmt *m_insertVersion = nullptr;
    QString m_error;
};

} // namespace quarvel
