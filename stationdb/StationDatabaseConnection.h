#pragma once

// What the StationDatabase*.cpp files share: the open connection with its cache of prepared
// statements, the statement borrowed for one operation, and reading a Radio row. Internal to
// stationdb/.
//
// Every operation follows one pattern: fetch the statement (10 or 46 when that fails), bind, step
// through the rows; an engine error while stepping is shown and gives 46. Values are bound, never
// pasted into the SQL text, so nothing in a name can change a query.

#include "stationdb/StationDatabase.h"
#include "stationdb/StationSchema.h"

#include "StationDbTexts.h"

#include "platform/Messages.h"

#include <sqlcipher/sqlite3.h>

#include <QHash>

#include <utility>

namespace quarvel {

namespace dbaccess {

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

inline QString TextAt(sqlite3_stmt *statement, int column) {
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column)) : QString();
}

inline qint32 BoolAt(sqlite3_stmt *statement, int column) {
    return sqlite3_column_int(statement, column) != 0 ? 1 : 0;
}

inline void ReadStation(sqlite3_stmt *row, CRadioSet &station) {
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

inline void Show(const QString &text) {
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

} // namespace dbaccess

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
            dbaccess::Show(outOfMemoryText);
            result = kDbOutOfMemory;
            return nullptr;
        }
        if (rc != SQLITE_OK) {
            dbaccess::Show(schema::ErrorText(m_db));
            result = kDbRecordsetFailed;
            return nullptr;
        }
        m_statements.insert(sql, statement);
        return statement;
    }

    // Shows the engine's description of the failure and gives the record-set failure code.
    DatabaseResult Fail() const {
        dbaccess::Show(schema::ErrorText(m_db));
        return kDbRecordsetFailed;
    }

    // Runs a statement that returns no rows.
    DatabaseResult Exec(const char *sql) {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            dbaccess::Show(QString::fromUtf8(error ? error : sqlite3_errmsg(m_db)));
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
    // Keyed by the address of the caller's constant SQL text, so each text is defined once, in
    // the one file whose operations use it.
    QHash<const char *, sqlite3_stmt *> m_statements;
};

} // namespace quarvel
