#include "StationDatabase.h"

#include "StationSchema.h"
#include "UserStation.h"

#include "platform/Messages.h"
#include "platform/SharedTexts.h"

#include <sqlcipher/sqlite3.h>

#include <QHash>

#include <utility>

namespace quarvel {

namespace {

// The questions the program asks. Values are bound, never pasted into the text, so nothing in a
// name can change a query.
const char *const kSelectStation = "Select * From [Radio] Where RadioID = ?";
const char *const kInsertStation =
    "Insert Into [Radio] ([Station Name], Frequency, GenreOne, GenreTwo, GenreThree, StationURL, "
    "StreamURL, StreamFormat, City, State, Country, LanguageOne, LanguageTwo, Playlist, Comments, "
    "Active, Ranking, Popularity, ReserveOne, ReserveTwo, ReserveThree) "
    "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *const kUpdateStation =
    "Update [Radio] Set [Station Name] = ?, Frequency = ?, GenreOne = ?, GenreTwo = ?, GenreThree = ?, "
    "StationURL = ?, StreamURL = ?, StreamFormat = ?, City = ?, State = ?, Country = ?, LanguageOne = ?, "
    "LanguageTwo = ?, Playlist = ?, Comments = ?, Active = ?, Ranking = ?, Popularity = ?, "
    "ReserveOne = ?, ReserveTwo = ?, ReserveThree = ? Where RadioID = ?";
const char *const kDeleteStation = "Delete From [Radio] Where RadioID = ?";
const char *const kSelectCountries = "Select * From [Country]";
const char *const kSelectGenres = "Select * From [Genre]";
const char *const kSelectByCountry = "Select * From [Radio] Where Country = ?";
const char *const kSelectByState = "Select * From [Radio] Where State = ?";
const char *const kFindByGenre = "Select * From [Radio] Where GenreOne = ? And StreamFormat = ?";
const char *const kFindByCountry = "Select * From [Radio] Where Country = ? And StreamFormat = ?";
const char *const kFilterByState = "Select * From [Radio] Where RadioID = ? And State = ?";
const char *const kFilterByCity = "Select * From [Radio] Where RadioID = ? And City = ?";
const char *const kInsertPlaylistEntry = "Insert Into [Playlist] (RadioID, PlaylistID) Values (?, ?)";
// The first row in table order, which is the order LoadPlaylist returns.
const char *const kRemovePlaylistEntry =
    "Delete From [Playlist] Where rowid = (Select min(rowid) From [Playlist] Where RadioID = ?)";
const char *const kSelectPlaylist = "Select * From [Playlist]";
const char *const kDeletePlaylist = "Delete From [Playlist]";
const char *const kSelectVersion = "Select * From [DBVersion]";
const char *const kSelectIdentities =
    "Select RadioID, [Station Name], StreamURL, GenreOne, ReserveThree From [Radio]";
const char *const kSelectUserStations = "Select * From [Radio] Where ReserveThree = ?";
const char *const kClearPlaylistFlags = "Update [Radio] Set Playlist = 0 Where Playlist <> 0";
const char *const kSetPlaylistFlag = "Update [Radio] Set Playlist = 1 Where RadioID = ?";
const char *const kSelectStreamUrls = "Select RadioID, StreamURL From [Radio] Order By RadioID";

// Column positions in "Select * From [Radio]", in binding order.
enum RadioColumn : int {
    kRadioId,
    kStationName,
    kFrequency,
    kGenreOne,
    kGenreTwo,
    kGenreThree,
    kStationUrl,
    kStreamUrl,
    kStreamFormat,
    kCity,
    kState,
    kCountry,
    kActive,
    kLanguageOne,
    kLanguageTwo,
    kPlaylist,
    kComments,
    kRanking,
    kPopularity,
    kReserveOne,
    kReserveTwo,
    kReserveThree,
};

// Pages stay in the cache between queries (the exclusive lock means no one else can change the
// file), and every page read from disk costs a decryption. 16 MiB holds the pages a finder walk
// through a 5,000-station country touches; with 4 MiB the same walk took three times as long on
// a 50,000-station catalogue. Memory is taken only as pages are read.
const char *const kConnectionSettings = "PRAGMA cache_size = -16384";

QString TextAt(sqlite3_stmt *statement, int column) {
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column)) : QString();
}

qint32 BoolAt(sqlite3_stmt *statement, int column) {
    return sqlite3_column_int(statement, column) != 0 ? 1 : 0;
}

void ReadStation(sqlite3_stmt *row, CRadioSet &station) {
    station.RadioID = sqlite3_column_int(row, kRadioId);
    station.StationName = TextAt(row, kStationName);
    station.Frequency = TextAt(row, kFrequency);
    station.GenreOne = TextAt(row, kGenreOne);
    station.GenreTwo = TextAt(row, kGenreTwo);
    station.GenreThree = TextAt(row, kGenreThree);
    station.StationURL = TextAt(row, kStationUrl);
    station.StreamURL = TextAt(row, kStreamUrl);
    station.StreamFormat = TextAt(row, kStreamFormat);
    station.City = TextAt(row, kCity);
    station.State = TextAt(row, kState);
    station.Country = TextAt(row, kCountry);
    station.Active = BoolAt(row, kActive);
    station.LanguageOne = TextAt(row, kLanguageOne);
    station.LanguageTwo = TextAt(row, kLanguageTwo);
    station.Playlist = BoolAt(row, kPlaylist);
    station.Comments = TextAt(row, kComments);
    station.Ranking = sqlite3_column_int(row, kRanking);
    station.Popularity = TextAt(row, kPopularity);
    station.ReserveOne = TextAt(row, kReserveOne);
    station.ReserveTwo = TextAt(row, kReserveTwo);
    station.ReserveThree = sqlite3_column_int(row, kReserveThree);
}

void Show(const QString &text) {
    Messages::Inform(text);
}

// A prepared statement borrowed from the connection's cache for one operation: it is reset and
// its bindings cleared when the operation ends, whatever the way out.
class Query {
public:
    explicit Query(sqlite3_stmt *statement)
        : m_statement(statement) {}
    ~Query() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void Bind(int position, qint32 value) { sqlite3_bind_int(m_statement, position, value); }
    void Bind(int position, const QString &value) {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(m_statement, position, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    // Binds the record's 21 non-key columns in the order of the insert and update texts.
    void BindStation(const CRadioSet &station) {
        int position = 1;
        for (const QString *value :
             {&station.StationName, &station.Frequency, &station.GenreOne, &station.GenreTwo,
              &station.GenreThree, &station.StationURL, &station.StreamURL, &station.StreamFormat,
              &station.City, &station.State, &station.Country, &station.LanguageOne, &station.LanguageTwo}) {
            Bind(position++, *value);
        }
        Bind(position++, station.Playlist != 0 ? 1 : 0);
        Bind(position++, station.Comments);
        Bind(position++, station.Active != 0 ? 1 : 0);
        Bind(position++, station.Ranking);
        Bind(position++, station.Popularity);
        Bind(position++, station.ReserveOne);
        Bind(position++, station.ReserveTwo);
        Bind(position++, station.ReserveThree);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(m_statement); }
    sqlite3_stmt *Row() const { return m_statement; }

private:
    sqlite3_stmt *m_statement;
};

} // namespace

// One open, keyed, exclusively locked connection and its prepared statements.
class StationDatabase::Connection {
public:
    explicit Connection(sqlite3 *db)
        : m_db(db) {}
    ~Connection() {
        FinalizeAll();
        sqlite3_close_v2(m_db);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *Db() const { return m_db; }

    // The cached statement for this text, prepared on first use. On failure the message has been
    // shown and `result` holds the code to return.
    sqlite3_stmt *Statement(const char *sql, DatabaseResult &result,
                            const QString &outOfMemoryText = text::kDbInsufficientMemory) {
        if (sqlite3_stmt *cached = m_statements.value(sql)) {
            return cached;
        }
        sqlite3_stmt *statement = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_NOMEM) {
            Show(outOfMemoryText);
            result = kDbOutOfMemory;
            return nullptr;
        }
        if (rc != SQLITE_OK) {
            Show(schema::ErrorText(m_db));
            result = kDbRecordsetFailed;
            return nullptr;
        }
        m_statements.insert(sql, statement);
        return statement;
    }

    // Shows the engine's description of the failure and gives the record-set failure code.
    DatabaseResult Fail() const {
        Show(schema::ErrorText(m_db));
        return kDbRecordsetFailed;
    }

    // Runs a statement that returns no rows.
    DatabaseResult Exec(const char *sql) {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            Show(QString::fromUtf8(error ? error : sqlite3_errmsg(m_db)));
            sqlite3_free(error);
            return kDbRecordsetFailed;
        }
        return kDbSuccess;
    }

    // Finalizes every cached statement; needed before the connection can close.
    void FinalizeAll() {
        for (sqlite3_stmt *statement : std::as_const(m_statements)) {
            sqlite3_finalize(statement);
        }
        m_statements.clear();
    }

    sqlite3 *Release() {
        FinalizeAll();
        return std::exchange(m_db, nullptr);
    }

private:
    sqlite3 *m_db;
    // Keyed by the address of the constant SQL text above.
    QHash<const char *, sqlite3_stmt *> m_statements;
};

namespace {

// Checks that the file holds the five station tables with their columns in binding order.
bool HasStationTables(sqlite3 *db) {
    for (const schema::TableLayout &table : schema::kTables) {
        const QByteArray sql = QByteArray("Select * From [") + table.name + "]";
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return false;
        }
        int expected = 0;
        while (expected < static_cast<int>(table.columns.size()) && table.columns[expected]) {
            ++expected;
        }
        bool matches = sqlite3_column_count(statement) == expected;
        for (int column = 0; matches && column < expected; ++column) {
            matches = qstrcmp(sqlite3_column_name(statement, column), table.columns[column]) == 0;
        }
        sqlite3_finalize(statement);
        if (!matches) {
            return false;
        }
    }
    return true;
}

} // namespace

StationDatabase::StationDatabase() = default;

StationDatabase::~StationDatabase() = default;

bool StationDatabase::IsOpen() const {
    return m_connection != nullptr;
}

StationDatabase::Prepared::~Prepared() {
    if (m_db != nullptr) {
        sqlite3_close_v2(m_db);
    }
}

std::unique_ptr<StationDatabase::Prepared> StationDatabase::Prepare(const QString &path) {
    std::unique_ptr<Prepared> prepared(new Prepared);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (db == nullptr || rc == SQLITE_NOMEM) {
        sqlite3_close(db);
        prepared->m_result = kDbOutOfMemory;
        prepared->m_message = text::kDbInsufficientMemory;
        return prepared;
    }
    auto fail = [db, &prepared](const QString &message) {
        sqlite3_close_v2(db);
        prepared->m_result = kDbNotOpened;
        prepared->m_message = message;
        return std::move(prepared);
    };
    if (rc != SQLITE_OK) {
        return fail(schema::ErrorText(db));
    }
    if (schema::Key(db) != SQLITE_OK) {
        return fail(schema::ErrorText(db));
    }
    // Exclusive from open to close: the committed write transaction takes the file's exclusive
    // lock, and exclusive locking mode keeps it, so a second process fails at its first statement
    // instead of waiting. This is also the first read of the file, where a wrong key shows.
    char *error = nullptr;
    if (sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; Begin Exclusive; Commit;", nullptr, nullptr,
                     &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        return fail(message);
    }
    if (!HasStationTables(db)) {
        return fail(path + text::kNotStationDatabase);
    }
    sqlite3_exec(db, kConnectionSettings, nullptr, nullptr, nullptr);
    prepared->m_db = db;
    prepared->m_result = kDbSuccess;
    return prepared;
}

DatabaseResult StationDatabase::Open(const QString &path) {
    return Open(Prepare(path));
}

DatabaseResult StationDatabase::Open(std::unique_ptr<Prepared> prepared) {
    if (m_connection) {
        Close();
    }
    if (!prepared) {
        return kDbNotOpened;
    }
    if (prepared->m_db == nullptr) {
        Show(prepared->m_message);
        return prepared->m_result;
    }
    m_connection = std::make_unique<Connection>(std::exchange(prepared->m_db, nullptr));
    return kDbSuccess;
}

DatabaseResult StationDatabase::Close() {
    if (!m_connection) {
        return kDbSuccess;
    }
    sqlite3 *db = m_connection->Release();
    m_connection.reset();
    if (sqlite3_close(db) != SQLITE_OK) {
        Show(schema::ErrorText(db));
        // The handle is released as soon as whatever still holds it lets go.
        sqlite3_close_v2(db);
        return kDbNotClosed;
    }
    return kDbSuccess;
}

// Every operation below: fetch the statement (10 or 46 when that fails), bind, step through the
// rows; an engine error while stepping is shown and gives 46.

bool StationDatabase::RequireOpen() const {
    if (!m_connection) {
        Show(text::kDatabaseNotOpen);
        return false;
    }
    return true;
}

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
    query.Bind(22, station.RadioID);
    if (query.Step() != SQLITE_DONE) {
        return m_connection->Fail();
    }
    if (sqlite3_changes(m_connection->Db()) == 0) {
        Show(text::kFailedToOpenRecordset);
        return kDbRecordsetFailed;
    }
    return kDbSuccess;
}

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

namespace {

// Appends column `column` of every row; with `distinct`, only non-empty values not yet listed
// (exact comparison, so letter case counts).
template <typename Connection>
DatabaseResult CollectTexts(Connection &connection, Query &query, int column, bool distinct,
                            QStringList &values) {
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        QString value = TextAt(query.Row(), column);
        if (distinct && (value.isEmpty() || values.contains(value))) {
            continue;
        }
        values.append(std::move(value));
    }
    return rc == SQLITE_DONE ? kDbSuccess : connection.Fail();
}

template <typename Connection>
DatabaseResult CollectIds(Connection &connection, Query &query, RadioIdList &ids) {
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
        ids.append(sqlite3_column_int(query.Row(), kRadioId));
    }
    return rc == SQLITE_DONE ? kDbSuccess : connection.Fail();
}

} // namespace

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
    if (ids.isEmpty()) {
        return kDbSuccess;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *statement = connection.Statement(sql, result);
    if (!statement) {
        return result;
    }
    const QByteArray utf8 = value.toUtf8();
    for (const qint32 id : ids) {
        Query query(statement);
        query.Bind(1, id);
        sqlite3_bind_text(statement, 2, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
        const int rc = query.Step();
        if (rc == SQLITE_ROW) {
            found.append(sqlite3_column_int(statement, kRadioId));
        } else if (rc != SQLITE_DONE) {
            return connection.Fail();
        }
    }
    return kDbSuccess;
}

} // namespace

DatabaseResult StationDatabase::FilterByState(const RadioIdList &ids, const QString &state,
                                              RadioIdList &found) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    return FilterIds(*m_connection, kFilterByState, ids, state, found);
}

DatabaseResult StationDatabase::FilterByCity(const RadioIdList &ids, const QString &city,
                                             RadioIdList &found) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    return FilterIds(*m_connection, kFilterByCity, ids, city, found);
}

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
    if (m_connection->Exec("Begin") != kDbSuccess) {
        return kDbRecordsetFailed;
    }
    // Any failure rolls the whole replacement back: the old playlist stays as it was.
    const auto rollBack = [this] {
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
    if (sqlite3_exec(m_connection->Db(), "Commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return rollBack();
    }
    return kDbSuccess;
}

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
        station.Listed = sqlite3_column_bytes(statement, 3) > 0;
        station.User = sqlite3_column_int(statement, 4) == kUserStationMark;
        stations.append(std::move(station));
    }
    return rc == SQLITE_DONE ? kDbSuccess : m_connection->Fail();
}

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

DatabaseResult StationDatabase::AddStation(const CRadioSet &station, qint32 &radioId) {
    const DatabaseResult result = AddStation(station);
    if (result == kDbSuccess) {
        radioId = static_cast<qint32>(sqlite3_last_insert_rowid(m_connection->Db()));
    }
    return result;
}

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
    if (sqlite3_get_autocommit(m_connection->Db()) != 0) {
        return kDbSuccess; // nothing open: nothing to undo
    }
    return m_connection->Exec("Rollback");
}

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

DatabaseResult StationDatabase::SetPlaylistFlags(const RadioIdList &onPlaylist) {
    if (!RequireOpen()) {
        return kDbRecordsetFailed;
    }
    DatabaseResult result = kDbSuccess;
    sqlite3_stmt *clear = m_connection->Statement(kClearPlaylistFlags, result);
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
