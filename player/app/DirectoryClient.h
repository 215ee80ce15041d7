#pragma once

// The community station directory (radio-browser.info), as its published rules ask a client to
// use it: the servers come from DNS (or the setting "Directory Servers", which replaces that),
// one is picked at random and the next one is tried on a failure or an error answer; a search
// asks for the best-voted working stations a page at a time; a play of one of its stations is
// counted as a click. Nothing is sent until a search or a click is asked for.
//
// Its answers are not trusted: each is capped in bytes and time, stations without an http or
// https address are left out and every text is cut to what the database keeps.
//
// User-interface thread: answers arrive there through the DirectoryNetwork.

#include "platform/DirectoryNetwork.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <random>

class QObject;

namespace quarvel {

// One station as the directory lists it.
struct DirectoryStation {
    QString uuid;
    QString name;
    QString address; // url_resolved, else url: always http or https
    QString country;
    QString codec;
    int bitrate = 0;          // kbit/s, 0 when unknown
    bool checkFailed = false; // the directory's last check of the stream failed
    QJsonObject entry;        // the object as answered, for taking the station over
};

struct DirectoryPage {
    QList<DirectoryStation> stations;
    bool more = false; // a full page came: the next one may hold more
    int next = 0;      // the offset of the next page
    QString error;     // not empty: no server gave a usable answer; says why
};

// "Quarvel/<version>", sent with every request.
QString DirectoryUserAgent();

// The stations of a search answer; false when it is not the directory's JSON array.
bool ParseDirectoryStations(const QByteArray &body, QList<DirectoryStation> &stations, int &entries);

class DirectoryClient {
public:
    static constexpr int kPageSize = 100;
    // A page of 100 stations is some 150 KB; far more is not an answer to trust.
    static constexpr qint64 kMaxAnswerBytes = qint64{1024} * 1024;
    static constexpr int kTimeoutMs = 15000;
    using PageHandler = std::function<void(const DirectoryPage &)>;

    // configuredServers: the setting's base addresses, tried in their order; empty: ask DNS and
    // start at a random one of the servers found.
    DirectoryClient(DirectoryNetwork &network, QStringList configuredServers);

    // The page of stations whose name holds `name`, starting at `offset`. `done` is called once,
    // unless `receiver` is gone by then.
    void Search(const QString &name, int offset, QObject *receiver, PageHandler done);
    // Tells the directory that a user started playing the station.
    void CountClick(const QString &uuid);

    // The servers in the order they are tried from the current one (empty before discovery).
    QStringList Servers() const;

private:
    using Accept = std::function<bool(const NetworkAnswer &)>;
    using Finish = std::function<void(const QString &error)>;

    void WithServers(std::function<void()> next);
    // Tries the servers in turn from the current one until `accept` takes an answer.
    void Fetch(const QString &pathAndQuery, const Accept &accept, const Finish &finish);
    void Attempt(const QString &pathAndQuery, int attempt, const Accept &accept, const Finish &finish,
                 const QString &lastError);

    DirectoryNetwork &m_network;
    QStringList m_servers;
    qsizetype m_current = 0;
    bool m_discovered = false;
    QList<std::function<void()>> m_waiting; // requests made while discovery runs
    bool m_discovering = false;
    std::mt19937 m_random{std::random_device{}()};
};

} // namespace quarvel
