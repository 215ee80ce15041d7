// The Playlist table: single entries, the whole list loaded, saved or written inside a
// transaction, and the renumbering after a removal.

#include "StationDatabase.h"
#include "StationDbTexts.h"

#include "StationDatabaseConnection.h"

#include <sqlcipher/sqlite3.h>

namespace quarvel {

using dbaccess::Query;

namespace {

// Adds one row at the end of the table; nothing checks for duplicates or that the station exists.
const char *const kInsertPlaylistEntry = "Insert Into [Playlist] (RadioID, PlaylistID) Values (?, ?)";
// The first row in table order, which is the order LoadPlaylist returns.
const char *const kRemovePlaylistEntry =
    "Delete From [Playlist] Where rowid = (Select min(rowid) From [Playlist] Where RadioID = ?)";
// Column 0 is RadioID and column 1 is PlaylistID, the table's order.
const char *const kSelectPlaylist = "Select * From [Playlist]";
const char *const kDeletePlaylist = "Delete From [Playlist]";

} // namespace

DatabaseResult StationDatabase::AddPlaylistEntry(const CPlaylistSet &entry) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kInsertPlaylistEntry, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, entry.RadioID);
    query.Bind(2, entry.PlaylistID);
    return query.Step() == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

// Deletes a single row even when the station is on the list twice; when it is absent nothing is
// deleted and the result is still success. The remaining PlaylistIDs are not renumbered (see
// RenumberPlaylist).
DatabaseResult StationDatabase::RemovePlaylistEntry(qint32 radioId) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kRemovePlaylistEntry, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, radioId);
    return query.Step() == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

// Appends the entries in table order. The statement gets the playlist's own out-of-memory text.
DatabaseResult StationDatabase::LoadPlaylist(PlaylistEntries &entries) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement =
        m_connection->Statement(kSelectPlaylist, result, text::kDbInsufficientMemoryPlaylist);
    if (!statement) {
        return result;
    }
    Query query(statement);
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        entries.append(CPlaylistSet{sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1)});
    }
    return rc == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

// Runs its own transaction, so it must not be called inside BeginTransaction, where Begin fails
// and this returns kDbRecordsetFailed; WritePlaylist serves that case.
DatabaseResult StationDatabase::SavePlaylist(const PlaylistEntries &entries) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *clear = m_connection->Statement(kDeletePlaylist, result);
    sqlite3_stmt *insert = clear ? m_connection->Statement(kInsertPlaylistEntry, result) : nullptr;
    if (!insert) {
        return result;
    }
    // A failed Begin returns kDbRecordsetFailed rather than the engine's own result.
    if (m_connection->Exec("Begin") != kDbSuccess) {
        return kDbRecordsetFailed;
    }
    // Any failure rolls the whole replacement back: the old playlist stays as it was.
    const auto rollBack = [this] {
        // Fail runs before the rollback, while the connection's last error is still the one from
        // the failed step.
        const DatabaseResult failed = m_connection->Fail();
        sqlite3_exec(m_connection->Db(), "Rollback", nullptr, nullptr, nullptr);
        return failed;
    };
    {
        Query query(clear);
        if (query.Step() != SQLITE_DONE) {
            return rollBack();
        }
    }
    for (const CPlaylistSet &entry : entries) {
        Query query(insert);
        query.Bind(1, entry.RadioID);
        query.Bind(2, entry.PlaylistID);
        if (query.Step() != SQLITE_DONE) {
            return rollBack();
        }
    }
    // A failed commit leaves the transaction open, so it is rolled back too.
    if (sqlite3_exec(m_connection->Db(), "Commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return rollBack();
    }
    return kDbSuccess;
}

// Does the same replacement as SavePlaylist without a transaction of its own, for use inside the
// caller's. A failure midway leaves the table half written until the caller rolls back.
DatabaseResult StationDatabase::WritePlaylist(const PlaylistEntries &entries) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *clear = m_connection->Statement(kDeletePlaylist, result);
    sqlite3_stmt *insert = clear ? m_connection->Statement(kInsertPlaylistEntry, result) : nullptr;
    if (!insert) {
        return result;
    }
    {
        Query query(clear);
        if (query.Step() != SQLITE_DONE) {
            return m_connection->Fail();
        }
    }
    for (const CPlaylistSet &entry : entries) {
        Query query(insert);
        query.Bind(1, entry.RadioID);
        query.Bind(2, entry.PlaylistID);
        if (query.Step() != SQLITE_DONE) {
            return m_connection->Fail();
        }
    }
    return kDbSuccess;
}

// Gives positions 1 to n in list order and keeps each RadioID. For example, [(7, 2), (3, 5)]
// becomes [(7, 1), (3, 2)].
PlaylistEntries RenumberPlaylist(const PlaylistEntries &entries) {
    PlaylistEntries renumbered;
    renumbered.reserve(entries.size());
    qint32 position = 0;
    for (const CPlaylistSet &entry : entries) {
        renumbered.append(CPlaylistSet{entry.RadioID, ++position});
    }
    return renumbered;
}

} // namespace quarvel
