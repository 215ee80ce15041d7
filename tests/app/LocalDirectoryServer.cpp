/*
 * Starts the directory script for one test and reads back what it logged. The constructor writes
 * the given stations as JSON into a uniquely named file under the isolated root, then starts the
 * script through ScriptServer with that file, a log path and any extra switches. If the station
 * file cannot be written, no server is started, so Port gives 0 and the server does not count as
 * running. Requests parses the whole log again on each call, and Count filters that result by
 * request path.
 */
#include "LocalDirectoryServer.h"

#include "tests/support/IsolatedFolders.h"
#include "tests/support/ScriptServer.h"

#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QUuid>

namespace quarvel::testing {

LocalDirectoryServer::LocalDirectoryServer(const QJsonArray &stations, const QStringList &switches) {
    const QString root = IsolatedFolders::Current().Root();
    // A fresh UUID gives each server its own station file and log, so two servers in one test
    // never share a log.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_log = root + QStringLiteral("/directory-%1.log").arg(name);
    const QString stationFile = root + QStringLiteral("/directory-%1.json").arg(name);
    QFile file(stationFile);
    // On a failed open or write it returns before starting anything; m_server stays null.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(stations).toJson()) < 0) {
        return;
    }
    file.close();
    QStringList arguments{SourceDir() + QStringLiteral("/tools/directoryserver/directoryserver.py"),
                          QStringLiteral("--stations"), stationFile, QStringLiteral("--log"), m_log};
    arguments += switches;
    // The scheme follows the switches: only "--cert" makes BaseAddress answer with https.
    m_https = switches.contains(QStringLiteral("--cert"));
    m_server = std::make_unique<ScriptServer>(arguments);
}

LocalDirectoryServer::~LocalDirectoryServer() = default;

int LocalDirectoryServer::Port() const {
    return m_server ? m_server->Port() : 0;
}

QString LocalDirectoryServer::BaseAddress() const {
    return (m_https ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1"))
        .arg(Port());
}

QList<QJsonObject> LocalDirectoryServer::Requests() const {
    QList<QJsonObject> requests;
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly)) {
        return requests;
    }
    while (!file.atEnd()) {
        // The script writes one JSON document per line; a line that is not a JSON object is
        // skipped, not counted.
        const QJsonDocument line = QJsonDocument::fromJson(file.readLine());
        if (line.isObject()) {
            requests.append(line.object());
        }
    }
    return requests;
}

int LocalDirectoryServer::Count(const QString &path) const {
    int count = 0;
    for (const QJsonObject &request : Requests()) {
        count += request.value(QStringLiteral("path")).toString() == path ? 1 : 0;
    }
    return count;
}

QJsonObject DirectoryEntry(const QString &uuid, const QString &name, const QString &url, int votes) {
    return {{QStringLiteral("stationuuid"), uuid},
            {QStringLiteral("name"), name},
            {QStringLiteral("url"), url},
            {QStringLiteral("url_resolved"), url},
            {QStringLiteral("country"), QStringLiteral("Norway")},
            {QStringLiteral("countrycode"), QStringLiteral("NO")},
            {QStringLiteral("tags"), QStringLiteral("jazz,news")},
            {QStringLiteral("codec"), QStringLiteral("MP3")},
            {QStringLiteral("bitrate"), 128},
            {QStringLiteral("votes"), votes},
            {QStringLiteral("lastcheckok"), 1}};
}

// It binds a free port chosen by the system on localhost, notes it and closes it again, so nothing
// listens there afterwards and a connection is refused.
QString RefusingAddress() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace quarvel::testing
