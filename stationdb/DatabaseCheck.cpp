/*
 * Checks a candidate station database without changing it: it opens the file read-only, applies a
 * key, runs the engine's quick integrity check, then compares the schema objects and each table's
 * columns with the layouts in schema::kTables. Both public overloads share IsKeyedStationDatabase
 * and differ only in how the key is applied. Every statement is owned by a unique_ptr that
 * finalizes it, and the connection is closed through ConnectionCloser on every return path.
 */
#include "stationdb/DatabaseCheck.h"

#include "StationSchema.h"

#include <QFile>
#include <QSet>

#include <sqlcipher/sqlite3.h>

#include <functional>
#include <memory>

namespace quarvel {

namespace {

struct ConnectionCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Returns null on any prepare error; the finalize there releases anything the engine may have left
// in statement, and does nothing for a null one.
Statement Prepare(sqlite3 *db, const QByteArray &sql) {
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

QString Text(sqlite3_stmt *statement, int column) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

// Compares column names as sets, so order does not count; null entries in table.columns are
// skipped. Column 1 of a table_info row is the column name, so a table with one extra column gives
// a larger found set and the check fails.
bool HasExactColumns(sqlite3 *db, const schema::TableLayout &table) {
    QSet<QString> expected;
    for (const char *column : table.columns) {
        if (column != nullptr) {
            expected.insert(QString::fromLatin1(column));
        }
    }
    const Statement info = Prepare(db, QByteArray("PRAGMA table_info([") + table.name + "])");
    if (!info) {
        return false;
    }
    QSet<QString> found;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        found.insert(Text(info.get(), 1));
    }
    return found == expected;
}

bool IsKeyedStationDatabase(const QString &path, const std::function<int(sqlite3 *)> &key) {
    if (!QFile::exists(path)) {
        return false;
    }
    sqlite3 *raw = nullptr;
    const QByteArray name = QFile::encodeName(path);
    const int opened = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned straight after the open, because sqlite3_open_v2 can hand back a handle even when it
    // fails, and that handle must still be closed.
    const std::unique_ptr<sqlite3, ConnectionCloser> db(raw);
    if (opened != SQLITE_OK || key(db.get()) != SQLITE_OK) {
        return false;
    }
    // The first read checks the key; a wrong key or a file that is no database fails here.
    {
        const Statement check = Prepare(db.get(), "PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
            Text(check.get(), 0) != QLatin1String("ok")) {
            return false;
        }
    }
    // Names are lowered on both sides because SQLite table names ignore case, so Radio and RADIO
    // name the same table.
    QSet<QString> wanted;
    for (const schema::TableLayout &table : schema::kTables) {
        wanted.insert(QString::fromLatin1(table.name).toLower());
    }
    const Statement objects = Prepare(db.get(), "SELECT type, name FROM sqlite_master");
    if (!objects) {
        return false;
    }
    QSet<QString> tables;
    // step keeps the last result so that a loop ending on an error rather than SQLITE_DONE is
    // rejected instead of being read as a complete list.
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const QString type = Text(objects.get(), 0);
        const QString object = Text(objects.get(), 1).toLower();
        // Indexes are let through without any check on their names.
        if (type == QLatin1String("index")) {
            continue;
        }
        if (type != QLatin1String("table")) {
            return false; // a view or a trigger
        }
        if (object == QLatin1String("sqlite_sequence")) {
            continue; // kept by the engine for the Radio table's AutoIncrement
        }
        if (!wanted.contains(object)) {
            return false;
        }
        tables.insert(object);
    }
    // tables != wanted catches a missing table; an unexpected one has already failed inside the
    // loop.
    if (step != SQLITE_DONE || tables != wanted) {
        return false;
    }
    for (const schema::TableLayout &table : schema::kTables) {
        if (!HasExactColumns(db.get(), table)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsStationDatabase(const QString &path) {
    return IsKeyedStationDatabase(path, [](sqlite3 *db) { return schema::Key(db); });
}

bool IsStationDatabase(const QString &path, const DatabaseKey &key) {
    // key is captured by reference, which holds because the lambda runs only during this call.
    return IsKeyedStationDatabase(path, [&key](sqlite3 *db) { return key.Apply(db); });
}

} // namespace quarvel
