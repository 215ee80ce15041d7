// The Radio table row by row: reading, adding, overwriting and deleting one station.

#include "StationDatabase.h"
#include "StationDbTexts.h"

#include "StationDatabaseConnection.h"

#include <sqlcipher/sqlite3.h>

namespace quarvel {

using dbaccess::Query;
using dbaccess::ReadStation;
using dbaccess::Show;

namespace {

// RadioID is the primary key, so at most one row comes back.
const char *const kSelectStation = "Select * From [Radio] Where RadioID = ?";
// The 21 placeholders follow this column list, which BindStation fills as parameters 1 to 21.
// RadioID is left out so the engine assigns it.
const char *const kInsertStation =
    "Insert Into [Radio] ([Station Name], Frequency, GenreOne, GenreTwo, GenreThree, StationURL, "
    "StreamURL, StreamFormat, City, State, Country, LanguageOne, LanguageTwo, Playlist, Comments, "
    "Active, Ranking, Popularity, ReserveOne, ReserveTwo, ReserveThree) "
    "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Takes the same 21 columns in the same order as the insert, so BindStation serves both; RadioID
// is parameter 22.
const char *const kUpdateStation =
    "Update [Radio] Set [Station Name] = ?, Frequency = ?, GenreOne = ?, GenreTwo = ?, GenreThree = ?, "
    "StationURL = ?, StreamURL = ?, StreamFormat = ?, City = ?, State = ?, Country = ?, LanguageOne = ?, "
    "LanguageTwo = ?, Playlist = ?, Comments = ?, Active = ?, Ranking = ?, Popularity = ?, "
    "ReserveOne = ?, ReserveTwo = ?, ReserveThree = ? Where RadioID = ?";
const char *const kDeleteStation = "Delete From [Radio] Where RadioID = ?";

} // namespace

// A missing RadioID returns success and leaves station as it was, so the result alone does not
// tell the caller whether a row was found.
DatabaseResult StationDatabase::GetStation(qint32 radioId, CRadioSet &station) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectStation, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, radioId);
    const int rc = query.Step();
    if (rc == SQLITE_ROW) {
        ReadStation(query.Row(), station);
    } else if (rc != SQLITE_DONE) {
        return m_connection->Fail();
    }
    return kDbSuccess;
}

// The engine assigns the RadioID; the overload that takes radioId reports it.
DatabaseResult StationDatabase::AddStation(const CRadioSet &station) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kInsertStation, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.BindStation(station);
    return query.Step() == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

DatabaseResult StationDatabase::UpdateStation(const CRadioSet &station) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kUpdateStation, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.BindStation(station);
    // Parameter 22 is the Where clause's RadioID.
    query.Bind(22, station.RadioID);
    if (query.Step() != SQLITE_DONE) {
        return m_connection->Fail();
    }
    // No changed row means no station has this RadioID; this is shown as a recordset failure.
    if (sqlite3_changes(m_connection->Db()) == 0) {
        Show(text::kFailedToOpenRecordset);
        return kDbRecordsetFailed;
    }
    return kDbSuccess;
}

// A missing RadioID still returns success, and Playlist rows pointing at the station are not
// touched.
DatabaseResult StationDatabase::DeleteStation(qint32 radioId) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kDeleteStation, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, radioId);
    return query.Step() == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

} // namespace quarvel
