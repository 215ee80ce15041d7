#pragma once

// A self-signed certificate for 127.0.0.1, made with openssl for one test's https server.

#include <QString>

namespace quarvel::testing {

struct LoopbackCertificate {
    QString certificate; // PEM; empty when openssl failed
    QString key;         // PEM
    QString error;       // openssl's complaint
};

// Writes server.pem and server.key into `folder`; valid for two days.
LoopbackCertificate MakeLoopbackCertificate(const QString &folder);

} // namespace quarvel::testing
