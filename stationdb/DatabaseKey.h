#pragma once

// The raw key of one station database file, kept between starts so that the next open need not
// derive it from the password again: the engine's derivation is the slow part of an open (about
// 80 ms; ours, see KeyDerivation.h, a fraction of that).
// The password is published with the catalogue, so the key protects nothing secret.
//
// A key belongs to one file: a file's salt (its first 16 bytes) changes with every new catalogue,
// and a kept key is offered only to the file with its salt.

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace quarvel {

class DatabaseKey {
public:
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;

    DatabaseKey() = default;
    DatabaseKey(QByteArray salt, QByteArray key);

    // The text the settings keep ("salt:key", both in hex), and back; a malformed text gives an
    // empty key.
    QString ToText() const;
    static DatabaseKey FromText(const QString &text);

    // The salt of the file at path; empty when it cannot be read.
    static QByteArray ReadSalt(const QString &path);
    // The key the engine derives from the password for this salt, computed as the engine does
    // with the connection's iteration count; empty when that fails.
    static DatabaseKey Derive(sqlite3 *db, const QByteArray &salt);

    bool IsEmpty() const { return m_key.isEmpty(); }
    bool Fits(const QByteArray &salt) const { return !IsEmpty() && m_salt == salt; }
    // Keys a freshly opened connection with this raw key; checked by the first read, as any key.
    int Apply(sqlite3 *db) const;

    bool operator==(const DatabaseKey &) const = default;

private:
    QByteArray m_salt;
    QByteArray m_key;
};

} // namespace quarvel
