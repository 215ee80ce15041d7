#include "LocalDirectoryServer.h"

#include "tests/support/IsolatedFolders.h"

#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>
#include <QUuid>

namespace quarvel::testing {

LocalDirectoryServer::LocalDirectoryServer(const QJsonArray &stations, const QStringList &switches) {
    const QString root = IsolatedFolders::Current().Root();
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_log = root + QStringLiteral("/directory-%1.log").arg(name);
    const QString stationFile = root + QStringLiteral("/directory-%1.json").arg(name);
    QFile file(stationFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(stations).toJson()) < 0) {
        return;
    }
    file.close();
    QStringList arguments{SourceDir() + QStringLiteral("/tools/directoryserver/directoryserver.py"),
                          QStringLiteral("--stations"), stationFile, QStringLiteral("--log"), m_log};
    arguments += switches;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("python3"), arguments);
    if (!m_process.waitForStarted(5000)) {
        return;
    }
    while (m_process.state() == QProcess::Running && !m_process.canReadLine()) {
        m_process.waitForReadyRead(5000);
    }
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    if (line.startsWith(QStringLiteral("PORT "))) {
        m_port = line.mid(5).toInt();
    }
}

LocalDirectoryServer::~LocalDirectoryServer() {
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString LocalDirectoryServer::BaseAddress() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QList<QJsonObject> LocalDirectoryServer::Requests() const {
    QList<QJsonObject> requests;
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly)) {
        return requests;
    }
    while (!file.atEnd()) {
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

QString RefusingAddress() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace quarvel::testing
