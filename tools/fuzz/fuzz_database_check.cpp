// The check a downloaded database must pass before it is merged, on arbitrary files. The seeds are
// real (keyed) databases whose structure mutations reach further.
//
// The password's key derivation would take most of every run: the raw key of each salt (a file's
// first 16 bytes) is derived once and reused, for a few salts; an input with yet another salt is
// passed over, as a mutated salt only makes a file that no key opens.

#include "stationdb/DatabaseCheck.h"
#include "stationdb/DatabaseKey.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype kSaltsKept = 8;

// The raw key for this salt, derived the first time; none once kSaltsKept salts are known.
const quarvel::DatabaseKey *KeyFor(const QByteArray &salt) {
    static QList<quarvel::DatabaseKey> keys;
    for (const quarvel::DatabaseKey &key : keys) {
        if (key.Fits(salt)) {
            return &key;
        }
    }
    if (keys.size() >= kSaltsKept) {
        return nullptr;
    }
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    keys.append(quarvel::DatabaseKey::Derive(db, salt));
    sqlite3_close(db);
    return keys.last().IsEmpty() ? nullptr : &keys.last();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < quarvel::DatabaseKey::kSaltBytes) {
        return 0;
    }
    const quarvel::DatabaseKey *key =
        KeyFor(QByteArray(reinterpret_cast<const char *>(data), quarvel::DatabaseKey::kSaltBytes));
    if (key == nullptr) {
        return 0;
    }
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.dat"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 0;
    }
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    file.close();
    quarvel::IsStationDatabase(path, *key);
    return 0;
}
