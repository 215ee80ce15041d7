#pragma once

// What the community station directory's client asks of the network: one GET at a time with a
// byte cap and a deadline, and finding the directory's servers through DNS. Answers come back
// later on the caller's thread, never after the network object is gone; nothing here blocks.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace quarvel {

struct NetworkAnswer {
    int status = 0; // the HTTP status, 0 when no answer came
    QByteArray body;
    QString error; // not empty: the transfer failed (refused, timed out, too large)
};

class DirectoryNetwork {
public:
    using AnswerHandler = std::function<void(const NetworkAnswer &)>;
    using ServersHandler = std::function<void(const QStringList &baseAddresses)>;

    virtual ~DirectoryNetwork() = default;

    // A GET of `url`; a body larger than maxBytes, or a transfer not done within timeoutMs, fails.
    virtual void Get(const QUrl &url, qint64 maxBytes, int timeoutMs, AnswerHandler done) = 0;
    // The servers' base addresses ("https://name"): from the SRV record, else from the names of
    // the addresses of the round-robin host. Empty when DNS gave nothing.
    virtual void DiscoverServers(ServersHandler done) = 0;
};

// The setting "Directory Servers" (top level, comma-separated base addresses) that replaces the
// discovery: http and https addresses in their order, without a trailing '/'.
QStringList ConfiguredDirectoryServers();

} // namespace quarvel
