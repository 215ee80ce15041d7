#pragma once

// tools/updateserver/updateserver.py on 127.0.0.1 for one test, serving a site folder. The
// server's request log tells what the updater asked for and with which user agent.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace quarvel::testing {

class ScriptServer;

class LocalUpdateServer {
public:
    LocalUpdateServer(const QString &siteRoot, const QStringList &switches = {});
    ~LocalUpdateServer();
    LocalUpdateServer(const LocalUpdateServer &) = delete;
    LocalUpdateServer &operator=(const LocalUpdateServer &) = delete;

    bool IsRunning() const { return Port() > 0; }
    QString BaseAddress() const;
    QList<QJsonObject> Requests() const;
    // The requests of one kind: "check", "report", "package", "missing".
    QList<QJsonObject> Requests(const QString &kind) const;

private:
    int Port() const;

    std::unique_ptr<ScriptServer> m_server;
    QString m_log;
    bool m_https = false;
};

// Writes siteRoot/quarveldb/update.html with the given lines.
bool WriteUpdatePage(const QString &siteRoot, const QStringList &lines);
// The usual page: version and path lines around some HTML.
QStringList UpdatePageLines(const QString &version, const QString &path);

} // namespace quarvel::testing
