#include "DatabaseKey.h"

#include "KeyDerivation.h"
#include "StationDbTexts.h"

#include <QFile>
#include <QStringList>

#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

namespace quarvel {

namespace {

constexpr QChar kSeparator = QLatin1Char(':');

// The first column of a pragma that answers with one row; empty when there is none.
QByteArray PragmaValue(sqlite3 *db, const char *sql) {
    sqlite3_stmt *statement = nullptr;
    QByteArray value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return value;
}

} // namespace

DatabaseKey::DatabaseKey(QByteArray salt, QByteArray key)
    : m_salt(std::move(salt))
    , m_key(std::move(key)) {}

QString DatabaseKey::ToText() const {
    if (IsEmpty()) {
        return {};
    }
    return QString::fromLatin1(m_salt.toHex()) + kSeparator + QString::fromLatin1(m_key.toHex());
}

DatabaseKey DatabaseKey::FromText(const QString &text) {
    const QStringList parts = text.split(kSeparator);
    if (parts.size() != 2) {
        return {};
    }
    const QByteArray salt = QByteArray::fromHex(parts[0].toLatin1());
    const QByteArray key = QByteArray::fromHex(parts[1].toLatin1());
    if (salt.size() != kSaltBytes || key.size() != kKeyBytes) {
        return {};
    }
    return {salt, key};
}

QByteArray DatabaseKey::ReadSalt(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray salt = file.read(kSaltBytes);
    return salt.size() == kSaltBytes ? salt : QByteArray();
}

DatabaseKey DatabaseKey::Derive(sqlite3 *db, const QByteArray &salt) {
    // SQLCipher 3 derives with PBKDF2-HMAC-SHA1, SQLCipher 4 with SHA-512; a key that does not
    // open the file only costs the caller its fallback to the password.
    const int iterations = PragmaValue(db, "PRAGMA cipher_default_kdf_iter").toInt();
    const bool sha512 = PragmaValue(db, "PRAGMA cipher_version").split('.').value(0).toInt() >= 4;
    if (iterations <= 0 || salt.size() != kSaltBytes) {
        return {};
    }
    const QByteArray password = text::kDatabasePassword.toUtf8();
    if (!sha512) {
        return {salt, keys::Pbkdf2HmacSha1(password, salt, iterations, kKeyBytes)};
    }
    QByteArray key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), kSaltBytes, iterations,
                          EVP_sha512(), kKeyBytes, reinterpret_cast<unsigned char *>(key.data())) != 1) {
        return {};
    }
    return {salt, key};
}

int DatabaseKey::Apply(sqlite3 *db) const {
    // The engine's raw-key form: x'…' with the key in hex; the salt comes from the file.
    const QByteArray raw = "x'" + m_key.toHex() + "'";
    return sqlite3_key(db, raw.constData(), static_cast<int>(raw.size()));
}

} // namespace quarvel
