#pragma once

// PBKDF2 with HMAC-SHA1 (RFC 8018), the derivation SQLCipher 3 keys a database with, written for
// speed: the HMAC's inner and outer states are computed once and each iteration is two SHA-1
// block transforms. The library's general routine copies three digest contexts per iteration and
// takes several times as long for the same bytes. Internal to stationdb/.

#include <QByteArray>

namespace quarvel::keys {

// keyBytes bytes of PBKDF2-HMAC-SHA1(password, salt, iterations); empty when iterations < 1 or
// keyBytes < 1.
QByteArray Pbkdf2HmacSha1(const QByteArray &password, const QByteArray &salt, int iterations, int keyBytes);

} // namespace quarvel::keys
