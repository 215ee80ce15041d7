// Opening the station database file (key, exclusive lock, table check) ahead of time or at once,
// and closing it.

#include "StationDatabase.h"

#include "DatabaseKey.h"
#include "StationDatabaseConnection.h"
#include "StationDbTexts.h"
#include "StationSchema.h"

#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

#include <unistd.h>

#include <utility>

namespace quarvel {

using dbaccess::Show;

namespace {

// Pages stay in the cache between queries (the exclusive lock means no one else can change the
// file), and every page read from disk costs a decryption. 16 MiB holds the pages a finder walk
// through a 5,000-station country touches; with 4 MiB the same walk took three times as long on
// a 50,000-station catalogue. Memory is taken only as pages are read.
const char *const kConnectionSettings = "PRAGMA cache_size = -16384";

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

// SQLite's smallest page: a shorter file holds no database, and opening it would write one in.
constexpr qint64 kSmallestDatabaseBytes = 512;

// The engine's results that say the bytes are not a database it can read with this key.
bool IsDamaged(int result) {
    return result == SQLITE_CORRUPT || result == SQLITE_NOTADB;
}

// The file, or the folder where the engine puts its journal, cannot be written.
bool IsReadOnlyPlace(const QString &path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) != 0 ||
           ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0;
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
    return PrepareKeyed(path, [](sqlite3 *db) { return schema::Key(db); });
}

std::unique_ptr<StationDatabase::Prepared> StationDatabase::Prepare(const QString &path,
                                                                    const DatabaseKey &kept) {
    // The password's way comes last, so a file that does not open at all fails exactly as it
    // always did; the raw keys before it only make the usual case fast.
    const QByteArray salt = DatabaseKey::ReadSalt(path);
    if (salt.isEmpty()) {
        return Prepare(path);
    }
    if (kept.Fits(salt)) {
        std::unique_ptr<Prepared> prepared =
            PrepareKeyed(path, [&kept](sqlite3 *db) { return kept.Apply(db); });
        if (prepared->m_db != nullptr) {
            return prepared;
        }
    }
    // Another catalogue (an update brings a new salt) or a key that no longer fits: derive the
    // key once more, as the engine would, and keep it.
    DatabaseKey derived;
    std::unique_ptr<Prepared> prepared = PrepareKeyed(path, [&salt, &derived](sqlite3 *db) {
        derived = DatabaseKey::Derive(db, salt);
        return derived.IsEmpty() ? SQLITE_ERROR : derived.Apply(db);
    });
    if (prepared->m_db != nullptr) {
        prepared->m_key = derived;
        return prepared;
    }
    return Prepare(path);
}

std::unique_ptr<StationDatabase::Prepared>
StationDatabase::PrepareKeyed(const QString &path, const std::function<int(sqlite3 *)> &key) {
    std::unique_ptr<Prepared> prepared(new Prepared);
    const QFileInfo file(path);
    if (file.exists() && file.size() < kSmallestDatabaseBytes) {
        prepared->m_message = text::kDatabaseDamaged.arg(path, text::kDatabaseTooShort);
        return prepared;
    }
    prepared->m_readOnly = file.exists() && IsReadOnlyPlace(path);
    sqlite3 *db = nullptr;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db,
                        prepared->m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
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
    if (key(db) != SQLITE_OK) {
        return fail(schema::ErrorText(db));
    }
    // Exclusive from open to close: the committed write transaction takes the file's exclusive
    // lock, and exclusive locking mode keeps it, so a second process fails at its first statement
    // instead of waiting. This is also the first read of the file, where a wrong key shows.
    // Read-only, the shared lock of a first read is kept instead: no writer can come in meanwhile.
    const char *const lock = prepared->m_readOnly
                                 ? "PRAGMA locking_mode = EXCLUSIVE; Select count(*) From sqlite_master;"
                                 : "PRAGMA locking_mode = EXCLUSIVE; Begin Exclusive; Commit;";
    char *error = nullptr;
    if (const int locked = sqlite3_exec(db, lock, nullptr, nullptr, &error); locked != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        return fail(IsDamaged(locked) ? text::kDatabaseDamaged.arg(path, message) : message);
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
    m_readOnly = prepared->m_readOnly;
    return kDbSuccess;
}

DatabaseResult StationDatabase::Close() {
    if (!m_connection) {
        return kDbSuccess;
    }
    sqlite3 *db = m_connection->Release();
    m_connection.reset();
    m_readOnly = false;
    if (sqlite3_close(db) != SQLITE_OK) {
        Show(schema::ErrorText(db));
        // The handle is released as soon as whatever still holds it lets go.
        sqlite3_close_v2(db);
        return kDbNotClosed;
    }
    return kDbSuccess;
}

bool StationDatabase::RequireOpen() const {
    if (!m_connection) {
        Show(text::kDatabaseNotOpen);
        return false;
    }
    return true;
}

} // namespace quarvel
