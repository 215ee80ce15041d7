#pragma once

// Sends the usage reports: one HTTP GET whose only payload is its user agent, to the maker's
// server, first directly and then through the system's proxy settings. The requests run on a
// worker thread of their own, so the user interface never waits for the network; each result
// comes back to the thread that asked, where the caller records it.

#include "PlayerParts.h"

#include <QList>
#include <QObject>
#include <QThread>
#include <QUrl>

#include <functional>

namespace quarvel {

class UsageWorker;

class CUsageReporter final : public QObject, public UsageSender {
    Q_OBJECT

public:
    // userAgent: the report text; baseAddress: the maker's server. Both fixed for the run.
    CUsageReporter(QString userAgent, QString baseAddress, QObject *parent = nullptr);
    // Ends the worker: a report still under way is abandoned and its done is never called.
    ~CUsageReporter() override;
    CUsageReporter(const CUsageReporter &) = delete;
    CUsageReporter &operator=(const CUsageReporter &) = delete;

    // The reporter the player uses: its installation id and the configured server.
    static std::unique_ptr<CUsageReporter> ForThisInstallation();

    int Send(UsageKind kind, std::function<void(int delivered)> done) override;

    // A request that stalls this long fails and, when it went direct, is tried through the proxy.
    void SetStallTimeout(int milliseconds) { m_stallTimeoutMs = milliseconds; }

private:
    void OnFinished(int ticket, int delivered);

    // User-interface thread only.
    const QString m_userAgent;
    const QString m_baseAddress;
    int m_stallTimeoutMs = 30000;
    int m_nextTicket = 0;
    QList<std::pair<int, std::function<void(int)>>> m_pending;
    QThread m_thread;
    UsageWorker *m_worker = nullptr; // lives on m_thread; deleted when it finishes
};

} // namespace quarvel
