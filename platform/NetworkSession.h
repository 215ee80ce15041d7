#pragma once

// One "internet session" of the update jobs: a network access manager whose proxy follows one of
// the three access types the jobs try in turn.

#include <QNetworkRequest>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace quarvel {

enum class AccessType {
    Preconfigured, // the system's proxy settings
    Direct,        // no proxy
    NamedProxy,    // the proxy named by the environment (http_proxy, https_proxy), else direct
};

// A fresh manager for one attempt, owned by parent. Nothing is cached between attempts.
QNetworkAccessManager *CreateSession(AccessType access, QObject *parent);

// A GET request that never comes from or goes to a cache. Transfers that stall for
// stallTimeoutMs fail as a connection error.
QNetworkRequest MakeRequest(const QUrl &url, const QString &userAgent, int stallTimeoutMs);

// Ends a job's request: the reply stops reporting to receiver, is aborted if still running, and
// reply and session are deleted once control returns to the event loop. Either may be null.
void ReleaseRequest(QNetworkReply *reply, QNetworkAccessManager *session, QObject *receiver);

} // namespace quarvel
