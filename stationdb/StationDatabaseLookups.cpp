// The finder's questions: the genre and country lists, the states and cities of a country,
// the searches and filters over stations, and the file's version.

#include "StationDatabase.h"
#include "StationDbTexts.h"

#include "StationDatabaseConnection.h"
#include "UserStation.h"

#include <sqlcipher/sqlite3.h>

#include <utility>

namespace quarvel {

using dbaccess::kCity;
using dbaccess::kRadioId;
using dbaccess::kState;
using dbaccess::Query;
using dbaccess::TextAt;

namespace {

// GetCountries reads column 1 of these rows, which is CountryName, since the Country table's
// columns are CountryID then CountryName.
const char *const kSelectCountries = "Select * From [Country]";
const char *const kSelectGenres = "Select * From [Genre]";
// Counts the listed stations of each non-empty country. Only rows with the bound stream format
// count, and the grouping compares exactly, so each total matches what FindByCountry returns for
// the same name.
const char *const kSelectListedCountries =
    "Select Country, Count(*) From [Radio] Where StreamFormat = ? And Country <> '' Group By Country";
// Collate NoCase makes the existence check ignore ASCII letter case, so "france" counts as known
// when "France" is stored. The insert keeps the caller's spelling.
const char *const kCountryKnown = "Select 1 From [Country] Where CountryName = ? Collate NoCase";
const char *const kInsertCountry = "Insert Into [Country] (CountryName) Values (?)";
// Select * returns the columns in table order, so kState and kCity must be positions in that order
// for GetStates and GetCities.
const char *const kSelectByCountry = "Select * From [Radio] Where Country = ?";
const char *const kSelectByState = "Select * From [Radio] Where State = ?";
const char *const kFindByGenre = "Select * From [Radio] Where GenreOne = ? And StreamFormat = ?";
const char *const kFindByCountry = "Select * From [Radio] Where Country = ? And StreamFormat = ?";
// RadioID is the primary key, so each filter statement matches at most one row; the second
// parameter is the state or city text.
const char *const kFilterByState = "Select * From [Radio] Where RadioID = ? And State = ?";
const char *const kFilterByCity = "Select * From [Radio] Where RadioID = ? And City = ?";
const char *const kSelectVersion = "Select * From [DBVersion]";
// The positions 0 to 7 in this column list are the ones GetListedStations reads, so reordering the
// list means changing that lambda too.
const char *const kSelectListed =
    "Select RadioID, [Station Name], Frequency, GenreOne, Country, State, City, Playlist From [Radio] "
    "Where StreamFormat = ?";
// Selects the directory stations: rows carrying the user mark whose ReserveOne, the directory
// uuid, is not empty.
const char *const kSelectDirectoryStations =
    "Select RadioID, ReserveOne From [Radio] Where ReserveThree = ? And ReserveOne <> ''";

// Runs `sql` with `bound` as its one parameter and hands every row to `onRow`.
template <typename Connection, typename Bound, typename OnRow>
DatabaseResult EachRow(Connection &connection, const char *sql, const Bound &bound, OnRow onRow) {
    // Statement reports its failure through result, which is returned as it is when no statement
    // comes back.
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = connection.Statement(sql, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, bound);
    int rc;
    // Stepping stops at the first code that is not a row. SQLITE_DONE means every row was seen;
    // any other code goes to Fail, and the rows already passed to onRow stay in the caller's
    // container.
    while ((rc = query.Step()) == SQLITE_ROW) {
        onRow(statement);
    }
    return rc == SQLITE_DONE ? kDbSuccess : connection.Fail();
}

// Appends column `column` of every row; with `distinct`, only non-empty values not yet listed
// (exact comparison, so letter case counts).
template <typename Connection>
DatabaseResult CollectTexts(Connection &connection, Query &query, int column, bool distinct,
                            QStringList &values) {
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        QString value = TextAt(query.Row(), column);
        // Values already in the caller's list before the call also count as listed. Each contains
        // check scans the whole list, so the cost grows with the square of the number of distinct
        // values.
        if (distinct && (value.isEmpty() || values.contains(value))) {
            continue;
        }
        values.append(std::move(value));
    }
    return rc == SQLITE_DONE ? kDbSuccess : connection.Fail();
}

template <typename Connection>
DatabaseResult CollectIds(Connection &connection, Query &query, RadioIdList &ids) {
    // kRadioId must be RadioID's position in the query's columns; every caller here uses Select *
    // From [Radio].
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        ids.append(sqlite3_column_int(query.Row(), kRadioId));
    }
    return rc == SQLITE_DONE ? kDbSuccess : connection.Fail();
}

} // namespace

// Appends the names in table order and never clears countries first. An empty table leaves the
// list as it was and returns success.
DatabaseResult StationDatabase::GetCountries(QStringList &countries) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectCountries, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    return CollectTexts(*m_connection, query, 1, false, countries);
}

// Each entry pairs the country text from column 0 with its count from column 1; rows in other
// stream formats are not counted.
DatabaseResult StationDatabase::GetListedCountries(QList<CountryCount> &countries) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    return EachRow(*m_connection, kSelectListedCountries, text::kStreamFormatWmp, [&](sqlite3_stmt *row) {
        countries.append({TextAt(row, 0), sqlite3_column_int(row, 1)});
    });
}

// Checks for the name first and inserts only when it is missing. An existing name returns success
// without writing. The check and the insert are two statements, not one transaction.
DatabaseResult StationDatabase::AddCountry(const QString &name) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *known = m_connection->Statement(kCountryKnown, result);
    if (!known) {
        return result;
    }
    {
        Query query(known);
        query.Bind(1, name);
        // One step is enough: a single row means the name is already there.
        const int rc = query.Step();
        if (rc == SQLITE_ROW) {
            return kDbSuccess;
        }
        if (rc != SQLITE_DONE) {
            return m_connection->Fail();
        }
    }
    sqlite3_stmt *insert = m_connection->Statement(kInsertCountry, result);
    if (!insert) {
        return result;
    }
    Query query(insert);
    query.Bind(1, name);
    // CountryID is an Integer Primary Key, so the engine assigns it to the new row.
    return query.Step() == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

// Column 1 is GenreName; genres come back in table order and are appended to whatever the list
// already holds.
DatabaseResult StationDatabase::GetGenres(QStringList &genres) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectGenres, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    return CollectTexts(*m_connection, query, 1, false, genres);
}

// Takes every station of the country, in any stream format, and keeps each non-empty state once in
// first-seen order. For example, rows with State "Bavaria", "", "Bavaria", "Hesse" give
// ["Bavaria", "Hesse"].
DatabaseResult StationDatabase::GetStates(const QString &country, QStringList &states) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectByCountry, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, country);
    return CollectTexts(*m_connection, query, kState, true, states);
}

// Filters by state name alone and ignores the country, so cities of equally named states in two
// countries end up in one list.
DatabaseResult StationDatabase::GetCities(const QString &state, QStringList &cities) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectByState, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, state);
    return CollectTexts(*m_connection, query, kCity, true, cities);
}

// Matches GenreOne only, never GenreTwo or GenreThree, by exact comparison and in the WMP stream
// format; the ids are appended in row order.
DatabaseResult StationDatabase::FindByGenre(const QString &genre, RadioIdList &found) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kFindByGenre, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, genre);
    query.Bind(2, text::kStreamFormatWmp);
    return CollectIds(*m_connection, query, found);
}

// The ids are appended to found, which is not cleared, in row order.
DatabaseResult StationDatabase::FindByCountry(const QString &country, RadioIdList &found) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kFindByCountry, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    query.Bind(1, country);
    query.Bind(2, text::kStreamFormatWmp);
    return CollectIds(*m_connection, query, found);
}

namespace {

// One lookup per candidate, in order: the station's row either matches or it does not.
template <typename Connection>
DatabaseResult FilterIds(Connection &connection, const char *sql, const RadioIdList &ids,
                         const QString &value, RadioIdList &found) {
    // An empty candidate list returns success without preparing a statement, and found stays
    // untouched.
    if (ids.isEmpty()) {
        return kDbSuccess;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = connection.Statement(sql, result);
    if (!statement) {
        return result;
    }
    // SQLITE_STATIC tells SQLite not to copy the text, so this buffer must outlive every step
    // below; it is encoded once for all ids.
    const QByteArray utf8 = value.toUtf8();
    for (const qint32 id : ids) {
        Query query(statement);
        query.Bind(1, id);
        // Parameter 2 is bound directly to reuse the single UTF-8 buffer rather than converting
        // the value again for each id.
        sqlite3_bind_text(statement, 2, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
        const int rc = query.Step();
        if (rc == SQLITE_ROW) {
            // found keeps the order of ids and drops ids without a match. For example, ids [4, 9,
            // 12] with only 9 in the state append [9].
            found.append(sqlite3_column_int(statement, kRadioId));
        } else if (rc != SQLITE_DONE) {
            // A failure midway returns at once, and the matches already appended stay in found.
            return connection.Fail();
        }
    }
    return kDbSuccess;
}

} // namespace

// Narrows a candidate list, such as one from FindByCountry, to the stations in the given state.
DatabaseResult StationDatabase::FilterByState(const RadioIdList &ids, const QString &state,
                                              RadioIdList &found) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    return FilterIds(*m_connection, kFilterByState, ids, state, found);
}

// Same narrowing by city; it can be chained after FilterByState on that call's output.
DatabaseResult StationDatabase::FilterByCity(const RadioIdList &ids, const QString &city,
                                             RadioIdList &found) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    return FilterIds(*m_connection, kFilterByCity, ids, city, found);
}

DatabaseResult StationDatabase::GetListedStations(QList<StationRow> &stations) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    return EachRow(*m_connection, kSelectListed, text::kStreamFormatWmp, [&](sqlite3_stmt *row) {
        StationRow station;
        station.RadioID = sqlite3_column_int(row, 0);
        station.StationName = TextAt(row, 1);
        station.Frequency = TextAt(row, 2);
        station.GenreOne = TextAt(row, 3);
        station.Country = TextAt(row, 4);
        station.State = TextAt(row, 5);
        station.City = TextAt(row, 6);
        // Stores any non-zero flag as 1, so a stored 5 reads as 1.
        station.Playlist = sqlite3_column_int(row, 7) != 0 ? 1 : 0;
        stations.append(std::move(station));
    });
}

// Maps each directory uuid to its RadioID. When a uuid appears on two rows, QHash::insert keeps
// the later row's id.
DatabaseResult StationDatabase::GetDirectoryStations(QHash<QString, qint32> &stations) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    return EachRow(*m_connection, kSelectDirectoryStations, kUserStationMark,
                   [&](sqlite3_stmt *row) { stations.insert(TextAt(row, 1), sqlite3_column_int(row, 0)); });
}

// An empty DBVersion table leaves version unchanged and still returns success. Only the first row
// is read.
DatabaseResult StationDatabase::GetVersion(qint32 &version) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = m_connection->Statement(kSelectVersion, result);
    if (!statement) {
        return result;
    }
    Query query(statement);
    const int rc = query.Step();
    if (rc == SQLITE_ROW) {
        version = sqlite3_column_int(statement, 0);
    } else if (rc != SQLITE_DONE) {
        return m_connection->Fail();
    }
    return kDbSuccess;
}

} // namespace quarvel
