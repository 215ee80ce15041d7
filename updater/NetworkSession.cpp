/*
 * Builds the network sessions and requests that the updater's check and download use, and tears
 * them down afterwards. CreateSession gives a new QNetworkAccessManager one of three proxy setups:
 * the system's proxies, no proxy, or one HTTP proxy read from environment variables. MakeRequest
 * returns a request that skips every cache, gives up when the transfer stalls and follows only a
 * capped number of redirects that do not lower security. ReleaseRequest disconnects and aborts a
 * reply, then schedules deletion of the reply and its session.
 */
#include "NetworkSession.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QUrl>

namespace quarvel {

namespace {

// Passed to setMaximumRedirectsAllowed, so a chain of six or more redirects fails instead of being
// followed.
constexpr int kMaxRedirects = 5;

class SystemProxies final : public QNetworkProxyFactory {
public:
    // The platform is asked again for each query, so proxy settings that change while the updater
    // runs are seen by the next request.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override {
        return systemProxyForQuery(query);
    }
};

QNetworkProxy ProxyFromEnvironment() {
    // Lower-case names are tried before upper-case ones, and http before https; the first variable
    // whose value parses with a host wins.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"}) {
        const QUrl url(qEnvironmentVariable(name));
        if (url.isValid() && !url.host().isEmpty()) {
            return QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), static_cast<quint16>(url.port(8080)),
                                 url.userName(), url.password());
        }
    }
    // No variable names a host, so the session connects directly.
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

} // namespace

QNetworkAccessManager *CreateSession(AccessType access, QObject *parent) {
    auto *session = new QNetworkAccessManager(parent);
    switch (access) {
    case AccessType::Preconfigured:
        session->setProxyFactory(new SystemProxies); // the manager owns the factory
        break;
    case AccessType::Direct:
        session->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        break;
    case AccessType::NamedProxy:
        session->setProxy(ProxyFromEnvironment());
        break;
    }
    return session;
}

QNetworkRequest MakeRequest(const QUrl &url, const QString &userAgent, int stallTimeoutMs) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setRawHeader("Pragma", "no-cache");
    request.setRawHeader("Cache-Control", "no-cache");
    // Along with the two no-cache headers, this makes every check reach the server instead of
    // reusing an earlier answer.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A value of 0 turns the stall timeout off; otherwise the reply is aborted when no data moves
    // for that many milliseconds.
    request.setTransferTimeout(stallTimeoutMs);
    // A few redirects, http to https allowed, https to http refused.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    return request;
}

void ReleaseRequest(QNetworkReply *reply, QNetworkAccessManager *session, QObject *receiver) {
    if (reply != nullptr) {
        // Cuts only the connections to receiver before the abort, so the receiver's slots do not
        // see the finished or error signals that the abort emits.
        reply->disconnect(receiver);
        if (reply->isRunning()) {
            reply->abort();
        }
        // deleteLater instead of delete, so this can be called from a slot that the reply is still
        // emitting into.
        reply->deleteLater();
    }
    if (session != nullptr) {
        session->deleteLater();
    }
}

} // namespace quarvel
