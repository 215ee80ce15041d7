#include "LoopbackCertificate.h"

#include <QProcess>

namespace quarvel::testing {

LoopbackCertificate MakeLoopbackCertificate(const QString &folder) {
    LoopbackCertificate made;
    const QString certificate = folder + QStringLiteral("/server.pem");
    const QString key = folder + QStringLiteral("/server.key");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate});
    // A timeout, a crash and a non-zero exit code are all treated as failure. If openssl cannot be
    // started at all, waitForFinished returns false and the error text is usually empty.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        made.error = QString::fromLocal8Bit(openssl.readAllStandardError());
        return made;
    }
    made.certificate = certificate;
    made.key = key;
    return made;
}

} // namespace quarvel::testing
