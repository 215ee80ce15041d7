#pragma once

// The directory's network on Qt Network, run on a thread of its own: the transfers and DNS
// lookups (QNetworkAccessManager, QDnsLookup, QHostInfo) live there, and each answer is posted
// back to the thread that made the network object. Every request carries the given User-Agent.

#include "platform/DirectoryNetwork.h"

#include <QHostAddress>
#include <QObject>
#include <QThread>

namespace quarvel {

class QtDirectoryNetwork final : public DirectoryNetwork {
public:
    explicit QtDirectoryNetwork(QString userAgent);
    // Asks `nameserver` (port 53) for the DNS records instead of the system's resolver (tests);
    // the names of addresses are still the system's to give.
    QtDirectoryNetwork(QString userAgent, const QHostAddress &nameserver);
    ~QtDirectoryNetwork() override; // ends the thread; answers still due are dropped
    QtDirectoryNetwork(const QtDirectoryNetwork &) = delete;
    QtDirectoryNetwork &operator=(const QtDirectoryNetwork &) = delete;

    void Get(const QUrl &url, qint64 maxBytes, int timeoutMs, AnswerHandler done) override;
    void DiscoverServers(ServersHandler done) override;

    class Worker;

private:
    QThread m_thread;
    Worker *m_worker = nullptr; // lives on m_thread, deleted when it ends
    QObject m_home;             // on the creating thread: answers are posted to it
};

} // namespace quarvel
