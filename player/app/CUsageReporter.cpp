/*
 * Sends usage reports off the user-interface thread. Send builds the address, files the done
 * callback under a new ticket, and queues the request to a UsageWorker living on m_thread. The
 * worker tries once directly, then once through the preconfigured proxy when no HTTP status
 * arrived, and emits Finished(ticket, delivered). The queued connection brings that signal back to
 * OnFinished on the reporter's thread, which runs and drops the matching callback. The destructor
 * disconnects the worker before stopping the thread, so callbacks still pending never run.
 */
#include "CUsageReporter.h"

#include "AppTexts.h"
#include "UsageRules.h"

#include "platform/CSettingsStore.h"
#include "platform/MakerServer.h"
#include "platform/NetworkSession.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quarvel {

// Lives on the reporter's worker thread: every member is touched there only.
class UsageWorker final : public QObject {
    Q_OBJECT

public:
    // Worker thread. One attempt directly; when no server answered, one through the proxy.
    void Send(int ticket, const QUrl &url, const QString &userAgent, int stallTimeoutMs) {
        Attempt(ticket, url, userAgent, stallTimeoutMs, AccessType::Direct);
    }

Q_SIGNALS:
    // (ticket, delivered)
    void Finished(int, int);

private:
    void Attempt(int ticket, const QUrl &url, const QString &userAgent, int stallTimeoutMs,
                 AccessType access) {
        // Each attempt gets its own session, parented to the worker.
        QNetworkAccessManager *session = CreateSession(access, this);
        QNetworkReply *reply = session->get(MakeRequest(url, userAgent, stallTimeoutMs));
        // Any answer of the server, an error page included, means the report arrived; the rest of
        // the answer is not wanted.
        auto answered = [reply] {
            // The status attribute becomes valid once the response headers arrive, whatever the
            // status code.
            return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        };
        // Resolves as soon as headers arrive, without waiting for the body.
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, session, ticket, answered] {
            if (answered()) {
                ReleaseRequest(reply, session, this);
                Q_EMIT Finished(ticket, 1);
            }
        });
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, session, ticket, url, userAgent, stallTimeoutMs, access, answered] {
                    const bool delivered = answered();
                    ReleaseRequest(reply, session, this);
                    // Only a direct attempt is retried. A failed proxy attempt reports 0, so each
                    // report takes at most two requests.
                    if (!delivered && access == AccessType::Direct) {
                        Attempt(ticket, url, userAgent, stallTimeoutMs, AccessType::Preconfigured);
                        return;
                    }
                    Q_EMIT Finished(ticket, delivered ? 1 : 0);
                });
    }
};

CUsageReporter::CUsageReporter(QString userAgent, QString baseAddress, QObject *parent)
    : QObject(parent)
    , m_userAgent(std::move(userAgent))
    , m_baseAddress(std::move(baseAddress))
    , m_worker(new UsageWorker) {
    m_thread.setObjectName(QStringLiteral("UsageReporter"));
    m_worker->moveToThread(&m_thread);
    // The worker has no parent, so the thread's end is what deletes it, on its own thread.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &UsageWorker::Finished, this, &CUsageReporter::OnFinished, Qt::QueuedConnection);
    m_thread.start();
}

CUsageReporter::~CUsageReporter() {
    // Disconnecting first keeps a Finished signal emitted while the thread winds down from
    // reaching a reporter being destroyed.
    m_worker->disconnect(this);
    m_thread.quit();
    m_thread.wait();
}

std::unique_ptr<CUsageReporter> CUsageReporter::ForThisInstallation() {
    QString installationId;
    CSettingsStore().ReadQuarvelUid(installationId);
    return std::make_unique<CUsageReporter>(UsageUserAgent(installationId, UsageVersion(), SystemName()),
                                            MakerServerAddress());
}

int CUsageReporter::Send(UsageKind kind, std::function<void(int delivered)> done) {
    const QUrl url =
        MakerServerUrl(m_baseAddress, kind == UsageKind::Hit ? text::kHitPath : text::kUseReportPath);
    // For an unusable address no ticket is taken and done is never called, only 0 is returned.
    if (!url.isValid() || url.host().isEmpty()) {
        return 0;
    }
    // Tickets start at 1 and match each Finished signal to its callback.
    const int ticket = ++m_nextTicket;
    m_pending.append({ticket, std::move(done)});
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, ticket, url, agent = m_userAgent, timeout = m_stallTimeoutMs] {
            worker->Send(ticket, url, agent, timeout);
        },
        Qt::QueuedConnection);
    return 1;
}

void CUsageReporter::OnFinished(int ticket, int delivered) {
    // A ticket with no entry, for instance one already answered, is ignored.
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending.at(i).first == ticket) {
            // The callback is taken out and its entry removed before it runs, so a callback that
            // calls Send again finds a consistent list.
            std::function<void(int)> done = std::move(m_pending[i].second);
            m_pending.removeAt(i);
            if (done) {
                done(delivered);
            }
            return;
        }
    }
}

} // namespace quarvel

#include "CUsageReporter.moc"
