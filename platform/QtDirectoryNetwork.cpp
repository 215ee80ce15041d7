/*
 * Runs the directory's HTTP requests and server discovery on a thread of their own and hands each
 * answer back to the creating thread. Get and DiscoverServers queue a lambda onto the Worker,
 * which lives on m_thread; the Worker starts the transfer or DNS lookup there, and when it ends,
 * the `report` wrapper queues the user's handler onto m_home, back on the creating thread.
 * Discovery asks for SRV records first, and only when those yield no servers does it fall back to
 * the round-robin name's A records and their reverse names. ConfiguredDirectoryServers reads the
 * servers that the settings name instead.
 */
#include "QtDirectoryNetwork.h"

#include "DesktopTexts.h"
#include "NetworkSession.h"
#include "ProductTexts.h"
#include "SettingsTexts.h"

#include <QDnsLookup>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace quarvel {

namespace {

// The SRV name that lists the directory's API servers, each with its own target and port.
const QString kSrvName = QStringLiteral("_api._tcp.radio-browser.info");
// The fallback when the SRV lookup yields no servers: its A records are taken one by one and named
// by reverse lookup.
const QString kRoundRobinName = QStringLiteral("all.api.radio-browser.info");
constexpr quint16 kHttpsPort = 443;

QString HttpsBase(QString host, quint16 port) {
    if (host.endsWith(QLatin1Char('.'))) {
        host.chop(1);
    }
    QString base = QStringLiteral("https://") + host;
    if (port != 0 && port != kHttpsPort) {
        base += QLatin1Char(':') + QString::number(port);
    }
    return base;
}

} // namespace

QStringList ConfiguredDirectoryServers() {
    const QSettings settings(text::kOrganisation, text::kApplication);
    // An unquoted value with commas reads back as a list; a quoted one as a single text.
    QStringList servers;
    for (const QString &part : settings.value(text::kDirectoryServersSetting).toStringList()) {
        for (QString server : part.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            server = server.trimmed();
            // Cuts off every trailing slash, not only one, so that "x//" and "x" are kept as the
            // same base.
            while (server.endsWith(QLatin1Char('/'))) {
                server.chop(1);
            }
            const QUrl url(server);
            // Only http and https bases with a host are kept. Anything else would fail later, as a
            // request address.
            if (url.isValid() && !url.host().isEmpty() &&
                (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))) {
                servers.append(server);
            }
        }
    }
    return servers;
}

// Everything on the network thread. Each request reports once, through `report`, which posts to
// the home object.
class QtDirectoryNetwork::Worker final : public QObject {
public:
    Worker(QString userAgent, const QHostAddress &nameserver)
        : m_userAgent(std::move(userAgent))
        , m_nameserver(nameserver) {}

    // The session is made on the first Get and is then reused for every later request of this
    // worker. Because it is made here, on the network thread, it is that thread's object, and it
    // uses the system's proxy settings.
    void Get(const QUrl &url, qint64 maxBytes, int timeoutMs, std::function<void(NetworkAnswer)> report) {
        if (m_session == nullptr) {
            m_session = CreateSession(AccessType::Preconfigured, this);
        }
        QNetworkReply *reply = m_session->get(MakeRequest(url, m_userAgent, timeoutMs));
        auto body = std::make_shared<QByteArray>();
        auto failure = std::make_shared<QString>();
        // The stall timeout restarts with every byte; the deadline bounds a slow trickle too.
        auto *deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        // The failure text is set before abort(), so the finished handler reports this text rather
        // than the abort's own error. The timer is a child of the reply and goes with it.
        connect(deadline, &QTimer::timeout, reply, [reply, failure] {
            *failure = text::kNetworkNoAnswerInTime;
            reply->abort();
        });
        deadline->start(timeoutMs);
        // Gathers the body as it arrives and aborts once it grows past maxBytes. For example, with
        // maxBytes 1000, chunks of 600 and 600 reach 1200, so the transfer is aborted with the
        // too-large text and no body.
        connect(reply, &QNetworkReply::readyRead, reply, [reply, body, failure, maxBytes] {
            body->append(reply->readAll());
            if (body->size() > maxBytes) {
                *failure = text::kNetworkAnswerTooLarge.arg(maxBytes);
                reply->abort();
            }
        });
        // Finished runs after a normal end and after either abort. Status stays 0 when no HTTP
        // answer came.
        connect(reply, &QNetworkReply::finished, reply, [reply, body, failure, report] {
            NetworkAnswer answer;
            answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // The rest of the body is read only when nothing has failed, because an aborted
            // transfer's partial data is not delivered.
            if (failure->isEmpty()) {
                body->append(reply->readAll());
            }
            if (!failure->isEmpty()) {
                answer.error = *failure;
            } else if (reply->error() != QNetworkReply::NoError && answer.status == 0) {
                answer.error = reply->errorString();
            } else {
                answer.body = std::move(*body);
            }
            // Deleting the reply later also removes its deadline timer, which is its child.
            reply->deleteLater();
            report(std::move(answer));
        });
    }

    // Each SRV record becomes one base, in the order the records come. When the lookup yields no
    // records, whether it found none or failed, the address route decides the answer instead.
    void Discover(std::function<void(QStringList)> report) {
        auto *srv = MakeLookup(QDnsLookup::SRV, kSrvName);
        connect(srv, &QDnsLookup::finished, this, [this, srv, report] {
            QStringList servers;
            for (const QDnsServiceRecord &record : srv->serviceRecords()) {
                servers.append(HttpsBase(record.target(), record.port()));
            }
            srv->deleteLater();
            if (!servers.isEmpty()) {
                report(servers);
                return;
            }
            DiscoverByAddresses(report);
        });
        srv->lookup();
    }

private:
    // Each lookup is a child of the worker, so it lives on the network thread. A null nameserver
    // leaves the choice of resolver to the system.
    QDnsLookup *MakeLookup(QDnsLookup::Type type, const QString &name) {
        auto *lookup = new QDnsLookup(type, name, this);
        if (!m_nameserver.isNull()) {
            lookup->setNameserver(m_nameserver);
        }
        return lookup;
    }

    // The round-robin name's addresses, each named by its reverse lookup: the name is what the
    // server's certificate is made out to.
    void DiscoverByAddresses(const std::function<void(QStringList)> &report) {
        // Asks for A records only, so only IPv4 addresses of the round-robin name are named.
        auto *lookup = MakeLookup(QDnsLookup::A, kRoundRobinName);
        connect(lookup, &QDnsLookup::finished, this, [this, lookup, report] {
            QList<QHostAddress> addresses;
            for (const QDnsHostAddressRecord &record : lookup->hostAddressRecords()) {
                addresses.append(record.value());
            }
            lookup->deleteLater();
            if (addresses.isEmpty()) {
                report({});
                return;
            }
            // One counter is shared by all the reverse lookups, and the list is reported when the
            // last of them finishes, whatever each one's result. For example, take three
            // addresses: two name the same host and one fails, so one base is reported. If all of
            // them fail, an empty list is reported.
            auto pending = std::make_shared<qsizetype>(addresses.size());
            auto names = std::make_shared<QStringList>();
            for (const QHostAddress &address : std::as_const(addresses)) {
                QHostInfo::lookupHost(
                    address.toString(), this, [pending, names, report](const QHostInfo &info) {
                        // A name that parses as an address is dropped, because a reverse lookup
                        // can give back the address text itself, and that is no name a certificate
                        // is made out to. Names that repeat are added once. The list follows the
                        // order in which the lookups finish, not the order of the addresses.
                        if (info.error() == QHostInfo::NoError && !info.hostName().isEmpty() &&
                            QHostAddress(info.hostName()).isNull() && !names->contains(info.hostName())) {
                            names->append(HttpsBase(info.hostName(), 0));
                        }
                        if (--*pending == 0) {
                            report(*names);
                        }
                    });
            }
        });
        lookup->lookup();
    }

    QString m_userAgent;
    QHostAddress m_nameserver;                  // null: the system's resolver
    QNetworkAccessManager *m_session = nullptr; // child of this
};

// A null address means the system's resolver is used for every lookup.
QtDirectoryNetwork::QtDirectoryNetwork(QString userAgent)
    : QtDirectoryNetwork(std::move(userAgent), QHostAddress()) {}

// The worker has no parent, so it can be moved to m_thread before the thread starts. Connecting
// finished to deleteLater deletes it on that thread as the thread ends.
QtDirectoryNetwork::QtDirectoryNetwork(QString userAgent, const QHostAddress &nameserver)
    : m_worker(new Worker(std::move(userAgent), nameserver)) {
    m_thread.setObjectName(QStringLiteral("directory"));
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

// quit ends the worker's event loop, and wait blocks until the thread has stopped. After that no
// worker code runs, so no answer can be queued to m_home while it is being destroyed.
QtDirectoryNetwork::~QtDirectoryNetwork() {
    m_thread.quit();
    m_thread.wait();
}

void QtDirectoryNetwork::Get(const QUrl &url, qint64 maxBytes, int timeoutMs, AnswerHandler done) {
    // The home object outlives the thread (the destructor ends the thread first), and a call
    // queued to it is dropped when it goes.
    QObject *home = &m_home;
    // Runs on the network thread and queues the handler onto the home object's thread. The answer
    // is moved into the queued call, so it passes between threads as its own copy.
    auto report = [home, done = std::move(done)](NetworkAnswer answer) {
        QMetaObject::invokeMethod(
            home, [done, answer = std::move(answer)] { done(answer); }, Qt::QueuedConnection);
    };
    // The worker is the context of the call, so the request starts on the network thread, after
    // any calls queued before it.
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, url, maxBytes, timeoutMs, report] {
            worker->Get(url, maxBytes, timeoutMs, report);
        },
        Qt::QueuedConnection);
}

// Same path as Get: discovery starts on the worker's thread, and the server list is queued back to
// the home object.
void QtDirectoryNetwork::DiscoverServers(ServersHandler done) {
    QObject *home = &m_home;
    auto report = [home, done = std::move(done)](QStringList servers) {
        QMetaObject::invokeMethod(
            home, [done, servers = std::move(servers)] { done(servers); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, report] { worker->Discover(report); }, Qt::QueuedConnection);
}

} // namespace quarvel
