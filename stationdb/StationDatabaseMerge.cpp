// Carrying one file's stations and playlist into another: the identities and user stations to
// carry, adding with the new RadioID, transactions, the playlist flags and the known stream addresses.

#include "StationDatabase.h"

#include "StationDatabaseConnection.h"
#include "UserStation.h"

#include <sqlcipher/sqlite3.h>

#include <QHash>

#include <utility>

namespace quarvel {

using dbaccess::Query;
using dbaccess::ReadStation;
using dbaccess::TextAt;

namespace {

const char *const kSelectIdentities =
    "Select RadioID, [Station Name], StreamURL, GenreOne, ReserveThree From [Radio]";
const char *const kSelectUserStations = "Select * From [Radio] Where ReserveThree = ?";
const char *const kClearPlaylistFlags = "Update [Radio] Set Playlist = 0 Where Playlist <> 0";
const char *const kSetPlaylistFlag = "Update [Radio] Set Playlist = 1 Where RadioID = ?";
const char *const kSelectStreamUrls = "Select RadioID, StreamURL From [Radio] Order By RadioID";

} // namespace

// Builds one identity per Radio row, across all stations. Listed means GenreOne is non-empty; User
// means ReserveThree holds the user mark.
DatabaseResult StationDatabase::LoadIdentities(QList<StationIdentity> &stations) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectIdentities, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        StationIdentity station;
        station.RadioID = sqlite3_column_int(statement, 0);
        station.StationName = TextAt(statement, 1);
        station.StreamURL = TextAt(statement, 2);
        // sqlite3_column_bytes is 0 for an empty text, so an empty GenreOne gives Listed false.
        station.Listed = sqlite3_column_bytes(statement, 3) > 0;
        station.User = sqlite3_column_int(statement, 4) == kUserStationMark;
        stations.append(std::move(station));
    }
    return rc == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

// The stations are appended in table order, each filled completely by ReadStation from the Select
// * row.
DatabaseResult StationDatabase::LoadUserStations(QList<CRadioSet> &stations) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectUserStations, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, kUserStationMark);
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        CRadioSet station;
        ReadStation(statement, station);
        stations.append(std::move(station));
    }
    return rc == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

// The new RadioID is read from the same connection right after the insert. On failure radioId is
// left untouched.
DatabaseResult StationDatabase::AddStation(const CRadioSet &station, qint32 &radioId) {
    const DatabaseResult result = AddStation(station);
    if (result == kDbSuccess) {
        radioId = static_cast<qint32>(sqlite3_last_insert_rowid(m_connection->Db()));
    }
    return result;
}

// Opens a plain Begin transaction. SQLite refuses a Begin while another transaction is open, so
// calls cannot nest.
DatabaseResult StationDatabase::BeginTransaction() {
    return RequireOpen() ? m_connection->Exec("Begin") : kDbRecordsetFailed;
}

DatabaseResult StationDatabase::CommitTransaction() {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    const DatabaseResult result = m_connection->Exec("Commit");
    if (result != kDbSuccess) {
        RollbackTransaction(); // a busy or failed commit leaves the transaction open
    }
    return result;
}

DatabaseResult StationDatabase::RollbackTransaction() {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    // Autocommit is on exactly when no transaction is open.
    if (sqlite3_get_autocommit(m_connection->Db()) != 0) {
        return kDbSuccess; // nothing open: nothing to undo
    }
    return m_connection->Exec("Rollback");
}

// Clears every flag, then sets one for each listed id. The two steps are not wrapped in a
// transaction here, so only a caller's BeginTransaction makes them all-or-nothing. Ids without a
// row match nothing and raise no error, and a duplicated id only sets the flag again.
DatabaseResult StationDatabase::SetPlaylistFlags(const RadioIdList &onPlaylist) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *clear = m_connection->Statement(kClearPlaylistFlags, result);
    // The second statement is prepared only when the first was, so result holds the first failure.
    sqlite3_stmt *set = clear ? m_connection->Statement(kSetPlaylistFlag, result) : nullptr;
    if (!set) {
        return result;
    }
    {
        Query query(clear);
        if (query.Step() != SQLITE_DONE) {
            return m_connection->Fail();
        }
    }
    for (const qint32 radioId : onPlaylist) {
        Query query(set);
        query.Bind(1, radioId);
        if (query.Step() != SQLITE_DONE) {
            return m_connection->Fail();
        }
    }
    return kDbSuccess;
}

// Maps each trimmed stream address to the lowest RadioID that has it, because of Order By RadioID
// and the contains check. For example, " x " at 3 and "x" at 7 give "x" mapped to 3. Empty
// addresses form one key, "".
DatabaseResult StationDatabase::GetStreamUrls(QHash<QString, qint32> &urls) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectStreamUrls, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        const QString url = TextAt(statement, 1).trimmed();
        if (!urls.contains(url)) {
            urls.insert(url, sqlite3_column_int(statement, 0));
        }
    }
    return rc == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

} // namespace quarvel
