/*
 * Turns the directory's JSON search answers into DirectoryStation lists and runs each request
 * against a rotating list of servers. Fetch first waits in WithServers until a server list exists,
 * either from the constructor's setting or from one shared DNS discovery. Attempt then tries the
 * servers one after another, starting at m_current, until accept takes an answer or every server
 * has failed. Search builds the query and fills a shared DirectoryPage through accept, while
 * CountClick sends a request whose answer is ignored. m_current moves to the server that answered,
 * so later requests start there.
 */
#include "DirectoryClient.h"

#include "FinderTexts.h"
#include "ImportText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace quarvel {

namespace {

// Strings are trimmed and cleaned by FieldText, and numbers become text, so 12.0 gives "12". Any
// other JSON type, or a missing key, gives an empty string.
QString Text(const QJsonObject &entry, const char *key) {
    const QJsonValue value = entry.value(QLatin1String(key));
    if (value.isString()) {
        return import::FieldText(value.toString().trimmed());
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble());
    }
    return {};
}

// This is stricter than AddressProblem alone, which would also let mms through. An address must
// also be strictly valid and name a host.
bool HttpAddress(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           import::AddressProblem(address).isEmpty();
}

// Only a 2xx status with no transport error counts; a 3xx or 4xx answer makes the caller try the
// next server.
bool Succeeded(const NetworkAnswer &answer) {
    return answer.error.isEmpty() && answer.status >= 200 && answer.status < 300;
}

} // namespace

QString DirectoryUserAgent() {
    return QStringLiteral("Quarvel/") + QStringLiteral(QUARVEL_VERSION_STRING);
}

// `entries` counts every element of the array, including stations skipped below. The page logic
// therefore sees the server's real page size. A single element that is not an object fails the
// whole answer. `stations` is appended to, never cleared.
bool ParseDirectoryStations(const QByteArray &body, QList<DirectoryStation> &stations, int &entries) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return false;
    }
    const QJsonArray array = document.array();
    entries = static_cast<int>(array.size());
    for (const auto &value : array) {
        if (!value.isObject()) {
            return false;
        }
        const QJsonObject entry = value.toObject();
        DirectoryStation station;
        station.address = entry.value(QLatin1String("url_resolved")).toString().trimmed();
        if (station.address.isEmpty()) {
            station.address = entry.value(QLatin1String("url")).toString().trimmed();
        }
        station.uuid = Text(entry, "stationuuid");
        // A station that could not be played or kept is not offered at all.
        if (!HttpAddress(station.address) || station.uuid.isEmpty()) {
            continue;
        }
        station.name = Text(entry, "name");
        if (station.name.isEmpty()) {
            station.name = station.address;
        }
        station.country = Text(entry, "country");
        station.codec = Text(entry, "codec");
        // A missing or non-numeric bitrate reads as 0, and absurd values are held within
        // 0..100000.
        station.bitrate = std::clamp(entry.value(QLatin1String("bitrate")).toInt(), 0, 100000);
        // A missing lastcheckok reads as 1, so the station is not marked failed.
        station.checkFailed = entry.value(QLatin1String("lastcheckok")).toInt(1) == 0;
        station.entry = entry;
        stations.append(std::move(station));
    }
    return true;
}

// Configured servers count as already discovered, so DNS is never asked; an empty setting leaves
// discovery to the first request.
DirectoryClient::DirectoryClient(DirectoryNetwork &network, QStringList configuredServers)
    : m_network(network)
    , m_servers(std::move(configuredServers))
    , m_discovered(!m_servers.isEmpty()) {}

// Rotates the list to start at m_current: with three servers and m_current 2, the order is 2, 0,
// 1.
QStringList DirectoryClient::Servers() const {
    QStringList ordered;
    for (qsizetype i = 0; i < m_servers.size(); ++i) {
        ordered.append(m_servers.at((m_current + i) % m_servers.size()));
    }
    return ordered;
}

// Requests made before discovery are queued, and only one discovery runs at a time. If discovery
// finds nothing, m_discovered stays false, so the next request asks DNS again.
void DirectoryClient::WithServers(std::function<void()> next) {
    if (m_discovered) {
        next();
        return;
    }
    m_waiting.append(std::move(next));
    if (m_discovering) {
        return;
    }
    m_discovering = true;
    m_network.DiscoverServers([this](const QStringList &servers) {
        m_discovering = false;
        m_servers = servers;
        m_servers.removeDuplicates();
        // Found servers are a pool: each player starts at a random one, spreading the load.
        if (!m_servers.isEmpty()) {
            m_discovered = true;
            m_current = std::uniform_int_distribution<qsizetype>(0, m_servers.size() - 1)(m_random);
        }
        // The queue is taken before it is run, so a request queued from inside one of these
        // callbacks lands in a fresh queue instead of the list being walked.
        const QList<std::function<void()>> waiting = std::exchange(m_waiting, {});
        for (const auto &request : waiting) {
            request();
        }
    });
}

void DirectoryClient::Fetch(const QString &pathAndQuery, const Accept &accept, const Finish &finish) {
    WithServers([this, pathAndQuery, accept, finish] {
        // This runs after a discovery that found nothing.
        if (m_servers.isEmpty()) {
            finish(text::kDirectoryNoServers);
            return;
        }
        Attempt(pathAndQuery, 0, accept, finish, {});
    });
}

void DirectoryClient::Attempt(const QString &pathAndQuery, int attempt, const Accept &accept,
                              const Finish &finish, const QString &lastError) {
    if (attempt >= m_servers.size()) {
        finish(lastError);
        return;
    }
    // Counts on from the current server: with m_current 1 of 3 servers, attempt 2 asks server 0.
    // Once attempt reaches the server count, the last error is reported.
    const qsizetype server = (m_current + attempt) % m_servers.size();
    const QUrl url(m_servers.at(server) + pathAndQuery);
    m_network.Get(url, kMaxAnswerBytes, kTimeoutMs,
                  [this, pathAndQuery, attempt, accept, finish, server](const NetworkAnswer &answer) {
                      QString error;
                      if (!answer.error.isEmpty()) {
                          error = answer.error;
                      } else if (!Succeeded(answer)) {
                          error = text::kDirectoryStatus.arg(answer.status);
                      } else if (!accept(answer)) {
                          error = text::kDirectoryBadAnswer;
                      } else {
                          // The server that answered serves the next request first.
                          m_current = server;
                          finish({});
                          return;
                      }
                      Attempt(pathAndQuery, attempt + 1, accept, finish, error);
                  });
}

void DirectoryClient::Search(const QString &name, int offset, QObject *receiver, PageHandler done) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("name"), name);
    query.addQueryItem(QStringLiteral("limit"), QString::number(kPageSize));
    query.addQueryItem(QStringLiteral("offset"), QString::number(offset));
    query.addQueryItem(QStringLiteral("order"), QStringLiteral("votes"));
    query.addQueryItem(QStringLiteral("reverse"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("hidebroken"), QStringLiteral("true"));
    const QString pathAndQuery =
        QStringLiteral("/json/stations/search?") + query.toString(QUrl::FullyEncoded);

    auto page = std::make_shared<DirectoryPage>();
    QPointer<QObject> alive(receiver);
    // The page is shared, so what accept parsed is still there when finish runs.
    const Accept accept = [page, offset](const NetworkAnswer &answer) {
        QList<DirectoryStation> stations;
        int entries = 0;
        if (!ParseDirectoryStations(answer.body, stations, entries)) {
            return false;
        }
        page->stations = std::move(stations);
        // Only a full page suggests more; offset 100 with 100 entries gives more and next 200.
        page->more = entries >= kPageSize;
        page->next = offset + entries;
        return true;
    };
    Fetch(pathAndQuery, accept, [page, alive, done](const QString &error) {
        // The receiver is gone, so `done` is dropped and never called.
        if (alive.isNull()) {
            return;
        }
        page->error = error;
        // A failure leaves no stations, even if an earlier server's answer had been parsed.
        if (!error.isEmpty()) {
            page->stations.clear();
            page->more = false;
        }
        done(*page);
    });
}

void DirectoryClient::CountClick(const QString &uuid) {
    if (uuid.isEmpty()) {
        return;
    }
    // The uuid is percent-encoded, so any character it holds stays inside one path segment.
    const QString path = QStringLiteral("/json/url/") + QString::fromLatin1(QUrl::toPercentEncoding(uuid));
    // The answer (the station's address) is not needed: any answer of the directory counts.
    Fetch(
        path, [](const NetworkAnswer &) { return true; }, [](const QString &) {});
}

} // namespace quarvel
